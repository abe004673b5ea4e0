/*
 * Translates between key codes and their scene-file names through one table indexed by the
 * enumerator's value. Looking up a name walks the same table from the start, ignoring case.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace platform {

namespace {

// The names must stand in the order of KeyCode. A list that is too short still compiles and leaves
// empty names at its end, so a new key needs its name at the same position here.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Space",       "Return",
    "Escape",      "Tab",
    "Backspace",   "Delete",
    "LeftArrow",   "RightArrow",
    "UpArrow",     "DownArrow",
    "A",           "B",
    "C",           "D",
    "E",           "F",
    "G",           "H",
    "I",           "J",
    "K",           "L",
    "M",           "N",
    "O",           "P",
    "Q",           "R",
    "S",           "T",
    "U",           "V",
    "W",           "X",
    "Y",           "Z",
    "Alpha0",      "Alpha1",
    "Alpha2",      "Alpha3",
    "Alpha4",      "Alpha5",
    "Alpha6",      "Alpha7",
    "Alpha8",      "Alpha9",
    "F1",          "F2",
    "F3",          "F4",
    "F5",          "F6",
    "F7",          "F8",
    "F9",          "F10",
    "F11",         "F12",
    "LeftShift",   "RightShift",
    "LeftControl", "RightControl",
    "LeftAlt",     "RightAlt",
};

// Handles ASCII letters only and does not depend on the locale.
constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

} // namespace

std::string_view KeyName(KeyCode key) {
    const int index = static_cast<int>(key);
    // Count and the values above it, which a cast can produce, give an empty view instead of a
    // read past the table.
    return index >= 0 && index < kKeyCount ? kNames[static_cast<std::size_t>(index)]
                                           : std::string_view();
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (EqualIgnoringCase(kNames[static_cast<std::size_t>(i)], name))
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

} // namespace platform
