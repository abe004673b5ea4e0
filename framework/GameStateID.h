/*
 * Defines the state ids, the name table for the platform's enum lookup and a formatter that lets
 * ids appear in messages by name.
 */
#pragma once
// The framework's game states, written in files by name.

#include "framework/EnumToString.h"

#include "platform/scene/EnumNames.h"

#include <fmt/format.h>

#include <span>
#include <string_view>

namespace Corvane {

enum class GameStateID { Loading = 0, Menu = 1, Game = 2, Pause = 3, HelperUpgrade = 4 };

// GameStateID.cpp holds the same names in a table of its own; a new state has to be added to both.
inline constexpr platform::EnumName<GameStateID> kGameStateIDNames[] = {
    {GameStateID::Loading, "Loading"},
    {GameStateID::Menu, "Menu"},
    {GameStateID::Game, "Game"},
    {GameStateID::Pause, "Pause"},
    {GameStateID::HelperUpgrade, "HelperUpgrade"}};
// The argument's value is ignored; its type alone selects this overload.
constexpr std::span<const platform::EnumName<GameStateID>> EnumNames(GameStateID) {
    return kGameStateIDNames;
}

} // namespace Corvane

template <> struct fmt::formatter<Corvane::GameStateID> : fmt::formatter<std::string_view> {
    auto format(Corvane::GameStateID id, format_context& ctx) const {
        return fmt::formatter<std::string_view>::format(Corvane::ToString(id), ctx);
    }
};
