#include "platform/window/DeviceState.h"

namespace platform {

namespace {
Vec2 ClampLength(Vec2 v) {
    const float l = glm::length(v);
    return l > 1.f ? v / l : v;
}
} // namespace

Vec2 DeviceState::Direction() const {
    if (joystick.active()) return joystick.direction();
    if (glm::length(gamepadStick) > gamepadDeadZone) {
        // Rescale so the stick reads from 0 at the dead zone's edge to 1 at full tilt.
        const Vec2 s = ClampLength(gamepadStick);
        const float l = glm::length(s);
        return s / l * ((l - gamepadDeadZone) / (1.f - gamepadDeadZone));
    }
    return ClampLength(keys);
}

} // namespace platform
