/*
 * Turns a drag into a direction measured from the press point, ignoring moves while no press is
 * active.
 */
#include "platform/window/PointerJoystick.h"

#include "platform/core/Assert.h"

namespace platform {

void PointerJoystick::PointerDown(Vec2 position) {
    active_ = true;
    centre_ = position;
    direction_ = Vec2(0.f);
}

void PointerJoystick::PointerMove(Vec2 position) {
    if (!active_) return;
    PLATFORM_ASSERT(radius > 0.f, "PointerJoystick: radius must be positive");
    Vec2 offset = (position - centre_) / radius;
    const float length = glm::length(offset);
    // With radius 110, a 220 pixel drag gives length 2 and is cut to 1; shorter drags keep their
    // proportion.
    if (length > 1.f) offset /= length;
    direction_ = offset;
}

void PointerJoystick::PointerUp() {
    active_ = false;
    direction_ = Vec2(0.f);
}

} // namespace platform
