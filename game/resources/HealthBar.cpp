#include "game/resources/HealthBar.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace game {

namespace {
constexpr float kTrailDelay = 0.3f;    // seconds before the trailing fill moves
constexpr float kTrailDuration = 0.3f; // seconds it takes
constexpr float kFastTrailDuration = 0.01f;
constexpr float kFadeDelay = 0.05f; // seconds before the bar fades in or out
constexpr float kFadeDuration = 0.1f;
constexpr float kShowDamageDuration = 0.3f;
} // namespace

void HealthBar::Awake() {
    tweens_ = engine().GetService<platform::TweenService>();
}

void HealthBar::OnEnable() {
    StopPending();
    Fade(false);
}

void HealthBar::StopPending() {
    trailing_.Stop();
    visibility_.Stop();
}

void HealthBar::UpdateHealth(float currentHealth, float maxHealth, bool fast) {
    StopPending();
    if (platform::Image* main = mainHealthBar.get()) main->SetFillAmount(currentHealth / maxHealth);
    if (!tweens_) return;
    // Delayed calls bound to the bar play the part of its timed waits: they stop
    // with the next update and with the bar itself, and cost nothing per hit.
    if (fast)
        CatchUp(true);
    else
        trailing_ = tweens_->DelayedCall(kTrailDelay, [this] { CatchUp(false); }).BindTo(object());
    Fade(currentHealth != maxHealth);
}

void HealthBar::CatchUp(bool fast) {
    platform::Image* second = secondHealthBar.get();
    platform::Image* main = mainHealthBar.get();
    if (!second || !main) return;
    tweens_->StopTweensOf(*second);
    tweens_->Fill(*second, main->fillAmount(), fast ? kFastTrailDuration : kTrailDuration);
}

void HealthBar::Fade(bool show) {
    if (!tweens_) return;
    visibility_ =
        tweens_
            ->DelayedCall(kFadeDelay,
                          [this, show] {
                              for (const auto& handle : healthImage)
                                  if (platform::Image* image = handle.get())
                                      tweens_->Fade(*image, show ? 1.f : 0.f, kFadeDuration);
                          })
            .BindTo(object());
}

void HealthBar::ShowDamage() {
    if (!tweens_) return;
    for (const auto& handle : healthImage)
        if (platform::Image* image = handle.get()) tweens_->Fade(*image, 1.f, kShowDamageDuration);
}

} // namespace game
