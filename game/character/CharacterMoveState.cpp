#include "game/character/CharacterMoveState.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

CharacterMoveState::CharacterMoveState(platform::Handle<platform::Rigidbody> rigidbody,
                                       const CharacterConfigurations& characterConfigurations,
                                       platform::Handle<platform::Joystick> joystick,
                                       CharacterAnimationController& characterAnimationController)
    : m_rigidbody(std::move(rigidbody)), m_characterConfigurations(characterConfigurations),
      m_joystick(std::move(joystick)),
      m_characterAnimationController(characterAnimationController) {}

void CharacterMoveState::OnStateEnter() {
    m_characterAnimationController.SetBool(CharacterAnimationType::Walk, true);
}

void CharacterMoveState::OnStateExit() {
    m_characterAnimationController.SetBool(CharacterAnimationType::Walk, false);
}

void CharacterMoveState::FixedTick() {
    platform::Joystick* joystick = m_joystick.get();
    platform::Rigidbody* body = m_rigidbody.get();
    if (!joystick || !body) return;
    const platform::Vec2 d = joystick->Direction();
    if (IsJoystickZero(d)) return;
    // The physics step length, although this runs once per rendered frame.
    const float dt = body->engine().time().fixedDeltaTime;
    Rotate(d, dt);
    Move(d, dt);
}

void CharacterMoveState::Rotate(platform::Vec2 direction, float dt) {
    using namespace platform;
    Transform& t = m_rigidbody->transform();
    const Vec3 target = math::Normalized(Vec3(direction.x, 0.f, direction.y));
    if (target == Vec3(0.f)) return;
    // The turn is about the vertical only, so a full reversal (where any axis
    // would do) never tips the character over.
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
    const float maxStep = m_characterConfigurations.SpeedRotate * dt;
    const float step = std::clamp(angle, -maxStep, maxStep);
    const Vec3 turned = glm::angleAxis(step, math::Up()) * forward;
    t.SetRotation(math::LookRotation(turned));
}

void CharacterMoveState::Move(platform::Vec2 direction, float dt) {
    platform::Rigidbody& body = *m_rigidbody;
    const platform::Vec3 forward = body.transform().forward();
    body.SetVelocity(forward * (glm::length(direction) * m_characterConfigurations.Speed * dt));
}

} // namespace game
