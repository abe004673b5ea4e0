#pragma once
// Keyboard keys by their place on a US layout, whatever the layout prints on them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class KeyCode : std::uint8_t {
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Count // not a key: the number of keys
};

inline constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// The key's name as written in scene files: its enumerator ("Space", "A",
// "Alpha1", "F12", "LeftShift").
std::string_view KeyName(KeyCode key);
// The key with this name, ignoring case; empty for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

} // namespace platform
