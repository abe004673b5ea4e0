#pragma once
// EnableEffect: the appear animation an object plays each time it is enabled
// (a bought house popping up, a tool turning into view, a building assembling
// itself piece by piece).

#include "game/pooling/EnableEffectType.h"

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace platform {
class TweenService;
}

namespace game {

class EnableEffect : public platform::Component {
public:
    // --- Designer fields.
    EnableEffectType SomeEnum = EnableEffectType::ShakleScale;
    float shakeTime = 0.f;     // ShakleScale: seconds of the scale shake
    float shakeStranght = 0.f; // ShakleScale: largest scale change at the start
    platform::Vec3 endValueRotate{0.f, 360.f, 0.f}; // Rotate: degrees turned per play
    float rotationDuration = 0.3f;                  // Rotate: seconds per play
    int amountRotate = 1;                           // Rotate: plays
    platform::Vec3 scale{0.f};                      // Show: the scale it grows to
    float sceleDuration = 0.f;                      // Show: seconds of growing
    std::vector<platform::Handle<platform::SceneObject>> constructors; // Constructor: the parts

    // --- Run-time state.
    platform::Vec3 startScale{1.f}; // local scale at wake-up

    void Awake() override;
    void OnEnable() override;

private:
    void Shake();
    void Rotate();
    void Show();
    void Construct();

    platform::TweenService* tweens_ = nullptr;
};

} // namespace game
