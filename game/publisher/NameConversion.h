#pragma once
// The SDK's naming style: lower case, words joined by underscores.
//
// Every upper-case letter (A to Z) becomes "_" and its lower-case form; every
// other character, spaces, digits, underscores and bytes of non-ASCII letters
// included, is copied; then leading underscores are removed. So "LevelStart"
// becomes "level_start", "upgrade_Wood_1" becomes "upgrade__wood_1" (the double
// underscore stays), and "tutorial_started " keeps its trailing space.

#include <string>
#include <string_view>

namespace game {

std::string ToSdkName(std::string_view text);
// The same written into `out` (its old text replaced): no allocation once `out`
// has had room for a name this long.
void ToSdkName(std::string_view text, std::string& out);

} // namespace game
