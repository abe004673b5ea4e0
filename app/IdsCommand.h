#pragma once
// `gatherton ids FILE`: gives unique ids to the buy zones (--houses) and the
// one-time resources (--resources) of a scene file, keeping ids that are already
// unique (see Corvane::IdGenerator).

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct IdsOptions {
    std::string file;
    bool houses = false;
    bool resources = false;
    std::optional<std::uint32_t> seed; // none: a seed from the system
};

// Returns the program's exit code; says what changed on standard output.
int RunIdsCommand(const IdsOptions& options);

} // namespace app
