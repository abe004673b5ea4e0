#include "game/character/StickSteering.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace game {

void TurnTowardsStick(platform::Transform& t, platform::Vec2 direction, float maxRadians) {
    using namespace platform;
    const Vec3 target = math::Normalized(Vec3(direction.x, 0.f, direction.y));
    if (target == Vec3(0.f)) return;
    // The turn is about the vertical only, so a full reversal (where any axis
    // would do) never tips the body over.
    Vec3 forward = t.forward();
    forward.y = 0.f;
    if (glm::length(forward) <= math::kNormalizeEpsilon) {
        t.SetRotation(math::LookRotation(target));
        return;
    }
    forward = glm::normalize(forward);
    // Signed angle from forward to target about +Y (positive turns +Z towards +X).
    const float cross = forward.z * target.x - forward.x * target.z;
    const float angle = std::atan2(cross, glm::dot(forward, target));
    const float step = std::clamp(angle, -maxRadians, maxRadians);
    const Vec3 turned = glm::angleAxis(step, math::Up()) * forward;
    t.SetRotation(math::LookRotation(turned));
}

void MoveAlongForward(platform::Rigidbody& body, platform::Vec2 direction, float speed, float dt) {
    const platform::Vec3 forward = body.transform().forward();
    body.SetVelocity(forward * (glm::length(direction) * speed * dt));
}

} // namespace game
