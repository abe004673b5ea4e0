#pragma once
// DeviceState: what the input devices said this frame, gathered by the window
// from SDL events and read by whatever turns it into game input.
//
// The movement direction comes from the first of these that is in use: the
// on-screen pointer joystick, a gamepad's left stick, the keys (WASD and the
// arrows).

#include "platform/core/Math.h"
#include "platform/window/PointerJoystick.h"

namespace platform {

struct DeviceState {
    // --- Settings.
    float gamepadDeadZone = 0.2f; // stick deflection (0..1) below which the stick reads as centred

    // --- Pointer (mouse or the first touch), pixels with the origin bottom-left.
    Vec2 pointerPosition{0.f};
    bool pointerHeld = false;
    bool pointerPressed = false;  // went down this frame
    bool pointerReleased = false; // went up this frame
    PointerJoystick joystick;

    // --- Keys and gamepad, each -1..1 (+X right, +Y up / forward).
    Vec2 keys{0.f};
    Vec2 gamepadStick{0.f};

    // Movement direction, length 0..1 (see above).
    Vec2 Direction() const;
    // Clears the once-per-frame flags; called before the frame's events are read.
    void BeginFrame() {
        pointerPressed = false;
        pointerReleased = false;
    }
};

} // namespace platform
