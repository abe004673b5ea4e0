#include "platform/input/Joystick.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace platform {

void Joystick::Awake() {
    input_ = engine().GetService<Input>();
    PLATFORM_ASSERT(input_, "Joystick: add the Input service to the engine before it wakes");
}

Vec2 Joystick::Direction() const {
    PLATFORM_ASSERT(input_, "Joystick::Direction: read before the joystick woke");
    if (holds_ > 0) return Vec2(0.f);
    const Vec2 d = input_->joystick();
    return glm::dot(d, d) < deadZone * deadZone ? Vec2(0.f) : d;
}

} // namespace platform
