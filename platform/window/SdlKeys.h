#pragma once
// SDL's physical key positions (scancodes) as the engine's key codes.

#include "platform/input/KeyCode.h"

#include <optional>

namespace platform {

// The key at SDL scancode `scancode`; nothing for a key the engine does not name.
std::optional<KeyCode> KeyFromScancode(int scancode);

} // namespace platform
