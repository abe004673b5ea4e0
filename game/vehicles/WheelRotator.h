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
// The wheels follow the stick whether or not the car is driven. While the car
// is driven (SetDriven) they steer every frame, since the car turns under them;
// otherwise the heading stands still, so once the wheels have reached the
// stick's angle (or the stick is released) they sleep, and the joystick wakes
// them when it moves (Joystick::WakeOnMove): a still stick costs nothing.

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

    // The car is being driven: steer every frame.
    void SetDriven(bool driven);
    bool driven() const { return driven_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool driven_ = false;
};

} // namespace game
