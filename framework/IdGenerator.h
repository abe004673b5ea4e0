#pragma once
// IdGenerator: the ids that the player record refers to (bought buy zones,
// destroyed one-time resources) are scene data. The program's `gatherton ids`
// command gives them out in a scene file:
//
//   --houses     every BuyZoneController's `id`, drawn from [0, 10000000)
//   --resources  every ResourceDeSpawner's `ids`, drawn from [0, 100000)
//
// An id that is already unique in the file is kept. Each later copy of a taken
// id, and each component that sets none, gets a new uniform draw, drawn again
// while it collides with any id of the file: two objects sharing an id would make
// breaking one remove the other at the next start.
//
// Components written in the file count (at any depth, and overrides of a placed
// template that set the field), and, given the templates, every component of
// the kind inside each placed copy (nested placements too) with the id it gets
// once the templates and overrides are applied. Copies of a template placed
// without an override all carry the template's id: after the first, each copy
// gets one of its own, written as an override of its placement. Result::changes
// says what was changed and where.
//
// As a system it receives no callbacks.

#include "framework/GameSystem.h"

#include "platform/core/Random.h"
#include "platform/scene/FieldContext.h"

namespace platform {
class TemplateSource;
}

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

class IdGenerator : public GameSystemOf<IdGenerator> {
public:
    struct IdKind {
        std::string_view componentClass;
        std::string_view field;
        int upperBound; // ids are drawn from [0, upperBound)
    };
    static constexpr IdKind kHouseIds{"BuyZoneController", "id", 10000000};
    static constexpr IdKind kResourceIds{"ResourceDeSpawner", "ids", 100000};

    struct Result {
        bool ok = true;
        std::string error; // why nothing was changed
        int found = 0;     // components of the kind
        int rewritten = 0; // ids drawn anew
        // One line per id drawn anew: "Rocks/Stone[1] (template Stone): 7 -> 4182,
        // written as an override".
        std::vector<std::string> changes;
    };

    // Makes `ids` unique in place (see above); a missing id is std::nullopt.
    // Fails when there are more ids than the range holds.
    static Result AssignUniqueIds(std::vector<std::optional<int>>& ids, int upperBound,
                                  platform::Random& random);
    // The same over a parsed scene document. `templates` (may be null: placed
    // copies then count only through their overrides) finds the placed templates.
    static Result RewriteIds(platform::Json& document, const IdKind& kind, platform::Random& random,
                             const platform::TemplateSource* templates = nullptr);
    // Reads `file`, rewrites it (through a temporary file renamed over it) when
    // ids changed. Nothing is written on failure.
    static Result RewriteIdsInFile(const std::filesystem::path& file, const IdKind& kind,
                                   platform::Random& random,
                                   const platform::TemplateSource* templates = nullptr);
};

} // namespace Corvane
