/*
 * Plays one of four animations whenever the object is enabled, chosen by SomeEnum. Awake fetches
 * the tween service and records the scale, which must happen before OnEnable runs; OnEnable then
 * hands over to one method, which starts its tweens and returns, leaving the service to advance
 * them.
 */
#include "game/pooling/EnableEffect.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace game {

namespace {
// The shake's character and the settling after it.
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.f;
constexpr float kSettleDuration = 0.2f;
// Constructor parts rise from 2, 3 or 4 units below and take 0.2-0.7 s.
constexpr int kDropMin = 2;
constexpr int kDropEnd = 5; // exclusive
constexpr float kPartDurationMin = 0.2f;
constexpr float kPartDurationMax = 0.7f;
} // namespace

void EnableEffect::Awake() {
    tweens_ = engine().GetService<platform::TweenService>();
    startScale = transform().localScale();
}

void EnableEffect::OnEnable() {
    PLATFORM_ASSERT(tweens_, "EnableEffect: the engine has no TweenService");
    switch (SomeEnum) {
    case EnableEffectType::ShakleScale:
        Shake();
        return;
    case EnableEffectType::Rotate:
        Rotate();
        return;
    case EnableEffectType::Show:
        Show();
        return;
    case EnableEffectType::Constructor:
        Construct();
        return;
    }
    // Each case returns, so control gets here just for a value outside the enum.
    PLATFORM_ASSERT(false, "EnableEffect: SomeEnum is not an EnableEffectType value");
}

void EnableEffect::Shake() {
    // On completion a second tween of 0.2 seconds brings the scale back to startScale, recorded in
    // Awake.
    tweens_
        ->ShakeScale(transform(), shakeTime, shakeStranght, kShakeVibrato, kShakeRandomness, true)
        .OnComplete([this] { tweens_->LocalScale(transform(), startScale, kSettleDuration); });
}

void EnableEffect::Rotate() {
    tweens_->LocalRotateBy(transform(), endValueRotate, rotationDuration)
        .SetEase(platform::Ease::Linear)
        .SetLoops(amountRotate, platform::LoopType::Restart);
}

void EnableEffect::Show() {
    transform().SetLocalScale(platform::Vec3(0.f));
    tweens_->LocalScale(transform(), scale, sceleDuration).OnComplete([this] {
        transform().SetLocalScale(scale);
    });
}

void EnableEffect::Construct() {
    platform::Random& random = engine().random();
    for (const auto& handle : constructors) {
        platform::SceneObject* part = handle.get();
        if (!part) continue;
        platform::Transform& t = part->transform();
        // Place and scale are read before the part is moved and shrunk, because the tweens need
        // them as goals: a part at y 5 with a drop of 3 starts at y 2 and rises to 5.
        const platform::Vec3 position = t.position();
        const platform::Vec3 localScale = t.localScale();
        const int drop = random.Range(kDropMin, kDropEnd);
        t.SetPosition(position - platform::Vec3(0.f, static_cast<float>(drop), 0.f));
        t.SetLocalScale(platform::Vec3(0.f));
        const float duration = random.Range(kPartDurationMin, kPartDurationMax);
        // One duration serves both tweens, so a part reaches its place and its full size together.
        tweens_->Move(t, position, duration);
        tweens_->LocalScale(t, localScale, duration);
    }
}

} // namespace game
