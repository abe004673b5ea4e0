#pragma once
// `gatherton ids FILE`: gives unique ids to the buy zones (--houses) and the
// one-time resources (--resources) of a scene file, keeping ids that are already
// unique, ids inside placed templates included (see Corvane::IdGenerator).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct IdsOptions {
    std::string file;
    std::filesystem::path assets; // the assets folder whose templates the file places
    bool houses = false;
    bool resources = false;
    std::optional<std::uint32_t> seed; // none: a seed from the system
};

// Returns the program's exit code (3 when the file, the assets or the templates
// cannot be read); says what changed, id by id, on standard output.
int RunIdsCommand(const IdsOptions& options);

} // namespace app
