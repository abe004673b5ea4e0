#pragma once
// CarMoveState: the car drives with the stick. Entering makes the car's body
// dynamic, leaving makes it kinematic again (so the car stands still the moment
// the stick is released).
//
// Each Tick (one per physics step, through the car's StateTick), with d the
// stick and t the physics step: the car turns towards (d.x, 0, d.y) by at most
// SpeedRotate x t radians, then its velocity becomes forward x |d| x Speed x t.
// The stick is a direction on the ground, so pushing it against the heading
// turns the car round while it keeps going forward: it never reverses.

#include "game/character/CharacterConfigurations.h"

#include "platform/core/Handle.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Rigidbody.h"
#include "statemachine/State.h"

namespace game {

class CarMoveState : public StateMachine::State {
public:
    CarMoveState(platform::Handle<platform::Rigidbody> playerRigidBody,
                 const CharacterConfigurations& configuration,
                 platform::Handle<platform::Joystick> joystick);

    void OnStateEnter() override;
    void OnStateExit() override;
    void Tick() override;

private:
    platform::Handle<platform::Rigidbody> playerRigidBody; // the car's body
    const CharacterConfigurations& configuration;
    platform::Handle<platform::Joystick> joystick;
};

} // namespace game
