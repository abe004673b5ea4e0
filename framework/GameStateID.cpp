/*
 * Converts state ids to their names and back through one table indexed by the enum value.
 */
#include "framework/GameStateID.h"

#include <array>

namespace Corvane {

namespace {
// Must follow the enumerators' values: Pause is 3, so its name stands at index 3.
constexpr std::array<std::string_view, kGameStateCount> kNames = {"Loading", "Menu", "Game",
                                                                  "Pause", "HelperUpgrade"};
}

std::string_view ToString(GameStateID id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kGameStateCount ? kNames[static_cast<std::size_t>(i)] : "?";
}

std::optional<GameStateID> GameStateIDFromName(std::string_view name) {
    for (int i = 0; i < kGameStateCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<GameStateID>(i);
    // Matching is exact and case-sensitive, so "menu" ends here.
    return std::nullopt;
}

} // namespace Corvane
