/*
 * Steers the walking player from the joystick, turning the body and then moving it along its
 * heading, and keeps the Walk flag on between entry and exit. FixedTick does the steering and
 * checks both handles, which Rotate and Move rely on when they dereference the body.
 */
#include "game/character/CharacterMoveState.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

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
    // A centred stick gives no heading to turn to, so the frame is skipped while the state itself
    // stays active.
    if (IsJoystickZero(d)) return;
    // The physics step length, although this runs once per rendered frame.
    const float dt = body->engine().time().fixedDeltaTime;
    // Turning comes first so that the move follows the heading just updated, not the one from the
    // previous call.
    Rotate(d, dt);
    Move(d, dt);
}

void CharacterMoveState::Rotate(platform::Vec2 direction, float dt) {
    // The last argument is the turn for one call in radians: a SpeedRotate of 10 and a step of
    // 0.02 s give 0.2.
    TurnTowardsStick(m_rigidbody->transform(), direction,
                     m_characterConfigurations.SpeedRotate * dt);
}

void CharacterMoveState::Move(platform::Vec2 direction, float dt) {
    MoveAlongForward(*m_rigidbody, direction, m_characterConfigurations.Speed, dt);
}

} // namespace game
