/*
 * Gives new ids to the asked kinds in one scene file and prints what changed. The registry is
 * filled first, then the assets are loaded, then the templates that are built on both, since
 * RewriteIdsInFile is handed the templates along with the file. Each failure ends the run at once
 * with an exit code and a message on standard error.
 */
#include "app/IdsCommand.h"

#include "app/GameOptions.h"
#include "app/Registration.h"
#include "framework/IdGenerator.h"

#include "platform/scene/AssetLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateLibrary.h"

#include <cstdio>
#include <random>

namespace app {

int RunIdsCommand(const IdsOptions& options) {
    if (!options.houses && !options.resources) {
        std::fprintf(stderr, "gatherton ids: say which ids: --houses and/or --resources\n");
        return kExitBadCommandLine;
    }
    // The templates as the game reads them: ids inside placed copies count.
    platform::ComponentRegistry registry;
    RegisterComponents(registry);
    platform::AssetLibrary assets(registry);
    platform::TemplateLibrary templates(registry, &assets);
    // Both folders are loaded before either result is looked at; if both fail, only the config
    // error is printed.
    for (const auto& r : {assets.LoadDirectory(options.assets / "config"),
                          templates.LoadDirectory(options.assets / "templates")}) {
        if (r) continue;
        std::fprintf(stderr, "gatherton ids: %s\n", r.error.c_str());
        return kExitLoadFailed;
    }
    platform::Random random(options.seed ? *options.seed : std::random_device{}());
    // A kind that was not asked for is null and skipped; a failure with the houses ends the run
    // before the resources are tried.
    for (const auto* kind : {options.houses ? &Corvane::IdGenerator::kHouseIds : nullptr,
                             options.resources ? &Corvane::IdGenerator::kResourceIds : nullptr}) {
        if (!kind) continue;
        const auto r =
            Corvane::IdGenerator::RewriteIdsInFile(options.file, *kind, random, &templates);
        if (!r.ok) {
            std::fprintf(stderr, "gatherton ids: %s: %s\n", options.file.c_str(), r.error.c_str());
            return kExitLoadFailed;
        }
        std::printf("%s: %d %.*s ids, %d drawn anew\n", options.file.c_str(), r.found,
                    static_cast<int>(kind->componentClass.size()), kind->componentClass.data(),
                    r.rewritten);
        for (const auto& change : r.changes)
            std::printf("  %s\n", change.c_str());
    }
    return kExitOk;
}

} // namespace app
