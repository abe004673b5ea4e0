#include "game/vehicles/WheelRotator.h"

#include "game/character/StickSteering.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

float WheelRotator::SignedAngle(platform::Vec2 f, platform::Vec2 d) {
    const float root = std::sqrt(glm::dot(f, f) * glm::dot(d, d));
    if (root < 1e-15f) return 0.f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(f, d) / root, -1.f, 1.f);
    const float degrees = glm::degrees(std::acos(cosine));
    // The cross product's sign picks the side; exactly opposite vectors give +180.
    return f.x * d.y - f.y * d.x >= 0.f ? degrees : -degrees;
}

float WheelRotator::TargetAngle(platform::Vec2 f, platform::Vec2 d) const {
    // Counter-clockwise on the ground (x, z) is a turn towards -X; the wheels'
    // yaw is positive towards +X, so the angle changes sign to steer with the stick.
    const float steer = -speed * SignedAngle(f, d);
    // With speed 1 and tiltAngleY 30, heading (0, 1) and stick (1, 0) give a signed angle of -90,
    // so steer is 90 and the result 30.
    const float limit = std::abs(tiltAngleY);
    return std::clamp(steer, -limit, limit);
}

namespace {
// A wheel this close to its angle (degrees) has caught up with the stick.
constexpr float kSettledDegrees = 1e-3f;
} // namespace

void WheelRotator::SetDriven(bool driven) {
    driven_ = driven;
    // Parked, it runs until it has caught up, then sleeps.
    SetSleeping(false);
}

void WheelRotator::Start() {
    if (platform::Joystick* stick = joystick.get()) stick->WakeOnMove(*this);
}

void WheelRotator::OnDestroy() {
    if (platform::Joystick* stick = joystick.get()) stick->StopWaking(*this);
}

void WheelRotator::Update() {
    const platform::Joystick* stick = joystick.get();
    const platform::Vec2 d = stick ? stick->Direction() : platform::Vec2(0.f);
    if (IsJoystickZero(d)) {
        // Released: the wheels stay where they are until the stick moves.
        if (!driven_) SetSleeping(true);
        return;
    }
    const platform::Vec3 forward = transform().forward();
    const float angle = TargetAngle({forward.x, forward.z}, d);
    const platform::Quat target = platform::math::AngleAxis(angle, platform::math::Up());
    const float step = smooth * engine().time().deltaTime;
    bool settled = true;
    for (const auto& handle : FrontWheels) {
        platform::SceneObject* wheel = handle.get();
        if (!wheel) continue;
        platform::Transform& t = wheel->transform();
        const platform::Quat now = platform::math::RotateTowards(t.localRotation(), target, step);
        t.SetLocalRotation(now);
        settled = settled && platform::math::Angle(now, target) <= kSettledDegrees;
    }
    if (settled && !driven_) SetSleeping(true);
}

} // namespace game
