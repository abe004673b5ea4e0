/*
 * Runs one showing of a pooled damage number, from pop-in to its return to the pool. TakeDamage
 * resets what the last showing left behind; Update then moves the number, counts `dispear` down
 * and, once that is below zero, fades textColor.
 */
#include "game/pooling/DamageUISetup.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

#include <charconv>

namespace game {

namespace {
constexpr float kRiseSpeed = 2.f;    // units per second upwards
constexpr float kFadeSpeed = 7.f;    // alpha per second once fading
constexpr float kStartScale = 0.07f; // pop-in from
constexpr float kShownScale = 0.15f; // pop-in to
constexpr float kPopDuration = 0.3f; // seconds
} // namespace

void DamageUISetup::Awake() {
    TemporaryMonoPooled::Awake();
    if (platform::Text* label = text.get()) standartColor = label->color;
}

std::string_view DamageUISetup::FormatDamage(float damage, char (&buffer)[64]) {
    // Fixed notation: the shortest decimal that reads back as the same value.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, damage, std::chars_format::fixed);
    if (result.ec != std::errc()) return {};
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

void DamageUISetup::TakeDamage(float damage) {
    dispear = 1.f;
    // Drops the previous showing's owner, so BelongTo has to be called after TakeDamage, not
    // before.
    owner_.Reset();
    owned_ = false;
    textColor = standartColor;
    if (platform::Text* label = text.get()) {
        label->SetColor(standartColor);
        char buffer[64];
        label->SetText(FormatDamage(damage, buffer));
    }
    transform().SetLocalScale(platform::Vec3(kStartScale));
    if (tweens_)
        tweens_->LocalScale(transform(), platform::Vec3(kShownScale), kPopDuration)
            .SetEase(platform::Ease::CubicIn);
}

void DamageUISetup::Update() {
    const float dt = engine().time().deltaTime;
    transform().Translate(platform::Vec3(0.f, kRiseSpeed * dt, 0.f));
    dispear -= dt;
    // An empty handle alone cannot tell "never had an owner" from "the owner is gone"; owned_
    // does.
    if (owned_) {
        const platform::SceneObject* owner = owner_.get();
        if (!owner || owner->isBeingDestroyed() || !owner->activeInHierarchy()) dispear = -1.f;
    }
    if (dispear >= 0.f) return;
    // From an alpha of 1 the fade takes about 1 / 7 = 0.14 seconds, after the one second of
    // `dispear`.
    textColor.a += -kFadeSpeed * dt;
    if (platform::Text* label = text.get()) label->SetColor(textColor);
    if (textColor.a < 0.f) ReturnToPool();
}

} // namespace game
