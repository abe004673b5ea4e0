#pragma once
// PointerJoystick: the on-screen joystick driven by a mouse drag or a touch.
// It appears where the pointer goes down; dragging moves its knob, at most
// `radius` pixels from the centre; the direction is the knob's offset divided
// by the radius (length 0..1). Releasing the pointer hides it.

#include "platform/core/Math.h"

namespace platform {

class PointerJoystick {
public:
    // --- Settings.
    float radius = 110.f; // knob travel at full tilt, pixels (engine default)

    // --- Pointer events, positions in pixels with the origin bottom-left.
    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp();

    // --- State.
    bool active() const { return active_; }
    Vec2 centre() const { return centre_; }
    Vec2 knob() const { return centre_ + direction_ * radius; }
    // Screen-space direction (+X right, +Y up), length 0..1; zero when inactive.
    Vec2 direction() const { return direction_; }

private:
    bool active_ = false;
    Vec2 centre_{0.f};
    Vec2 direction_{0.f};
};

} // namespace platform
