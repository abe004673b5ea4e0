/*
 * Translates contiguous runs of scancodes by their distance from the run's first key, and the
 * remaining keys one by one.
 */
#include "platform/window/SdlKeys.h"

#include <SDL.h>

namespace platform {

std::optional<KeyCode> KeyFromScancode(int scancode) {
    const auto sc = static_cast<SDL_Scancode>(scancode);
    // For example, SDL_SCANCODE_C is 2 past A, so it becomes KeyCode::A + 2. This relies on
    // KeyCode listing its letters, Alpha1 to Alpha9 and F1 to F12 without gaps in the same order;
    // inserting a value inside a run would shift the keys after it.
    const auto offset = [](KeyCode first, int by) {
        return static_cast<KeyCode>(static_cast<int>(first) + by);
    };
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return offset(KeyCode::A, sc - SDL_SCANCODE_A);
    // SDL orders the digit row 1..9, 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return offset(KeyCode::Alpha1, sc - SDL_SCANCODE_1);
    // SDL places F13 and later in a separate block, so they are not part of this run and end as
    // nullopt.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return offset(KeyCode::F1, sc - SDL_SCANCODE_F1);
    switch (sc) {
    case SDL_SCANCODE_0:
        return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
        return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
        return KeyCode::Escape;
    case SDL_SCANCODE_TAB:
        return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode::Backspace;
    case SDL_SCANCODE_DELETE:
        return KeyCode::Delete;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT:
        return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
        return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
        return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
        return KeyCode::RightAlt;
    // Keypad digits also land here, since their scancodes differ from the digit row's.
    default:
        return std::nullopt;
    }
}

} // namespace platform
