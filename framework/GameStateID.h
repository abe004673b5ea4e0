#pragma once
// The framework's game states.

#include <fmt/format.h>

#include <optional>
#include <string_view>

namespace Corvane {

enum class GameStateID { Loading = 0, Menu = 1, Game = 2, Pause = 3, HelperUpgrade = 4 };

inline constexpr int kGameStateCount = 5;

// The member name ("Game"); "?" for a value outside the enumeration.
std::string_view ToString(GameStateID id);
// The value named `name` exactly; none for an unknown name.
std::optional<GameStateID> GameStateIDFromName(std::string_view name);

} // namespace Corvane

template <> struct fmt::formatter<Corvane::GameStateID> : fmt::formatter<std::string_view> {
    auto format(Corvane::GameStateID id, format_context& ctx) const {
        return fmt::formatter<std::string_view>::format(Corvane::ToString(id), ctx);
    }
};
