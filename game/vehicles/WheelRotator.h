#pragma once
// WheelRotator: steers a car's front wheels towards the stick. Every frame in
// which the stick is pushed, the steering angle is the signed angle from the
// car's heading to the stick direction (on the ground, degrees) times `speed`,
// clamped to +-tiltAngleY; each wheel's local rotation turns towards that angle
// about the vertical by at most `smooth` degrees per second. A positive angle
// turns a wheel's front towards +X, so a stick to the right of the heading
// turns the wheels to the right. A released stick leaves the wheels where they
// are.
//
// On a car, the car puts its wheels to sleep while it is parked (they cost
// nothing then) and wakes them when the player gets in; on its own it steers
// whenever the stick is pushed.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/Joystick.h"

#include <vector>

namespace game {

class WheelRotator : public platform::Component {
public:
    // --- Designer fields.
    std::vector<platform::Handle<platform::SceneObject>> FrontWheels; // the wheels that steer
    platform::Handle<platform::Joystick> joystick;
    float speed = 0.f;      // steering gain: wheel degrees per degree off the heading
    float tiltAngleY = 0.f; // degrees: the largest steering angle either way
    float smooth = 5.f;     // degrees per second: how fast a wheel follows

    // The steering angle for heading `f` and stick `d` (both on the ground,
    // x and z), before smoothing: degrees, within +-tiltAngleY.
    float TargetAngle(platform::Vec2 f, platform::Vec2 d) const;
    // Signed angle in degrees from `f` to `d`, counter-clockwise positive; 0
    // when either is (nearly) zero.
    static float SignedAngle(platform::Vec2 f, platform::Vec2 d);

    void Update() override;
};

} // namespace game
