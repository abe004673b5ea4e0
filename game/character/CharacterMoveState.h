#pragma once
// CharacterMoveState: the player walks and turns with the joystick; the Walk
// flag is on while it lasts.
//
// Its FixedTick is the steering. The character's owner calls it once per
// rendered frame, yet it always uses the engine's fixed physics step length:
// the turn per call is at most SpeedRotate x step radians and the velocity is
// forward x push length x Speed x step. Screen right is world +X, screen up is
// world +Z; the camera's heading plays no part. The velocity is never reset
// here: when the stick is released the body's own damping stops it.

#include "game/character/CharacterAnimationController.h"
#include "game/character/CharacterConfigurations.h"
#include "game/character/StickSteering.h"

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Rigidbody.h"
#include "statemachine/State.h"

namespace game {

class CharacterMoveState : public StateMachine::State {
public:
    CharacterMoveState(platform::Handle<platform::Rigidbody> rigidbody,
                       const CharacterConfigurations& characterConfigurations,
                       platform::Handle<platform::Joystick> joystick,
                       CharacterAnimationController& characterAnimationController);

    void OnStateEnter() override;
    void OnStateExit() override;
    // Steering: one turn and one velocity update from the current stick.
    void FixedTick() override;

    // Turns the body towards the stick direction by at most SpeedRotate x dt radians.
    void Rotate(platform::Vec2 direction, float dt);
    // Sets the body's whole velocity along its forward from the push length.
    void Move(platform::Vec2 direction, float dt);

private:
    platform::Handle<platform::Rigidbody> m_rigidbody;
    const CharacterConfigurations& m_characterConfigurations;
    platform::Handle<platform::Joystick> m_joystick;
    CharacterAnimationController& m_characterAnimationController;
};

} // namespace game
