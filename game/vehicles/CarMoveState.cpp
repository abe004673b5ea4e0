#include "game/vehicles/CarMoveState.h"

#include "game/character/StickSteering.h"

#include "platform/core/Engine.h"

namespace game {

CarMoveState::CarMoveState(platform::Handle<platform::Rigidbody> playerRigidBody,
                           const CharacterConfigurations& configuration,
                           platform::Handle<platform::Joystick> joystick)
    : playerRigidBody(std::move(playerRigidBody)), configuration(configuration),
      joystick(std::move(joystick)) {}

void CarMoveState::OnStateEnter() {
    if (platform::Rigidbody* body = playerRigidBody.get()) body->isKinematic = false;
}

void CarMoveState::OnStateExit() {
    platform::Rigidbody* body = playerRigidBody.get();
    if (!body) return;
    body->isKinematic = true;
    // Kinematic bodies ignore it; cleared so the next push starts from rest.
    body->SetVelocity(platform::Vec3(0.f));
}

void CarMoveState::Tick() {
    platform::Rigidbody* body = playerRigidBody.get();
    const platform::Joystick* stick = joystick.get();
    if (!body || !stick) return;
    const platform::Vec2 d = stick->Direction();
    // Ticked from the physics step: its length is the tick's time.
    const float t = body->engine().time().fixedDeltaTime;
    TurnTowardsStick(body->transform(), d, configuration.SpeedRotate * t);
    MoveAlongForward(*body, d, configuration.Speed, t);
}

} // namespace game
