#pragma once
// Steering with the on-screen stick, shared by the walking player and the cars
// it drives. The stick gives a direction on the ground, not relative to the
// body: screen right is world +X, screen up is world +Z; the camera's heading
// plays no part.

#include "platform/core/Math.h"

namespace platform {
class Rigidbody;
class Transform;
} // namespace platform

namespace game {

// A stick direction counts as released below this squared length (1e-5 squared,
// in single precision).
inline constexpr float kJoystickZeroSqr = 9.9999994e-11f;
inline bool IsJoystickZero(platform::Vec2 d) {
    return d.x * d.x + d.y * d.y < kJoystickZeroSqr;
}

// Turns `body` about the vertical towards the stick direction by at most
// `maxRadians`. A stick straight behind turns it round step by step; it never
// flips or tips over. A released stick changes nothing.
void TurnTowardsStick(platform::Transform& body, platform::Vec2 direction, float maxRadians);

// Sets the body's whole velocity (vertical part included) along its forward:
// forward x push length x speed x dt. A half-pushed stick gives half speed; the
// body never moves backwards.
void MoveAlongForward(platform::Rigidbody& body, platform::Vec2 direction, float speed, float dt);

} // namespace game
