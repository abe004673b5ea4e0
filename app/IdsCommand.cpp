#include "app/IdsCommand.h"

#include "app/GameOptions.h"
#include "framework/IdGenerator.h"

#include <cstdio>
#include <random>

namespace app {

int RunIdsCommand(const IdsOptions& options) {
    if (!options.houses && !options.resources) {
        std::fprintf(stderr, "gatherton ids: say which ids: --houses and/or --resources\n");
        return kExitBadCommandLine;
    }
    platform::Random random(options.seed ? *options.seed : std::random_device{}());
    for (const auto* kind : {options.houses ? &Corvane::IdGenerator::kHouseIds : nullptr,
                             options.resources ? &Corvane::IdGenerator::kResourceIds : nullptr}) {
        if (!kind) continue;
        const auto r = Corvane::IdGenerator::RewriteIdsInFile(options.file, *kind, random);
        if (!r.ok) {
            std::fprintf(stderr, "gatherton ids: %s: %s\n", options.file.c_str(), r.error.c_str());
            return kExitLoadFailed;
        }
        std::printf("%s: %d %.*s ids, %d drawn anew\n", options.file.c_str(), r.found,
                    static_cast<int>(kind->componentClass.size()), kind->componentClass.data(),
                    r.rewritten);
    }
    return kExitOk;
}

} // namespace app
