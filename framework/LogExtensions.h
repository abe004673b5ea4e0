#pragma once
// The framework's own chatter (such as the state-change line) goes here and is
// dropped: the game's log carries only the lines that matter to players'
// reports.

#include <string_view>

namespace Corvane::LogExtensions {

inline void Log(std::string_view /*message*/) {}

} // namespace Corvane::LogExtensions
