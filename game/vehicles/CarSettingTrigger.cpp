/*
 * Turns a character's contact with the volume into a timed entry: OnTriggerEnter remembers the
 * character in entering_ and starts a tween, and the tween's completion hands that character to
 * the car. CancelFill drops the tween and the character together, and leaving, destruction and
 * Cooldown all go through it. The cooldown flag is read only when a collider enters, while a fill
 * already running is stopped by Cooldown itself. Awake registers the trigger with the car, which
 * is how the car can call Cooldown.
 */
#include "game/vehicles/CarSettingTrigger.h"

#include "game/character/CharacterControllerSystem.h"
#include "game/character/CharacterTrigger.h"
#include "game/vehicles/CarStateMachine.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

namespace game {

void CarSettingTrigger::Awake() {
    tweens_ = engine().GetService<platform::TweenService>();
    ShowImages(false);
    if (CarStateMachine* car = carStateMachine.get()) car->InitializeSitState(*this);
}

void CarSettingTrigger::ShowImages(bool shown) {
    for (const auto& handle : images)
        if (platform::Image* image = handle.get()) image->SetEnabled(shown);
}

void CarSettingTrigger::OnTriggerEnter(platform::Collider& other) {
    if (cooldown) return;
    const CharacterTrigger* character = other.object().GetComponent<CharacterTrigger>();
    if (!character || character->IsInCar()) return;
    // Must come before entering_ is assigned, because it resets that handle. A second entry during
    // a fill therefore starts the full second again for the newcomer.
    CancelFill();
    entering_ = character->characterControllerSystem;
    ShowImages(true);
    if (!tweens_) {
        engine().log().Error("CarSettingTrigger: no tween service to fill the ring with");
        return;
    }
    if (platform::Image* ring = slider.get()) {
        // A cancelled fill leaves the ring partly full, so each entry starts it from 0.
        ring->SetFillAmount(0.f);
        fill_ = tweens_->Fill(*ring, 1.f, kFillSeconds);
    } else {
        // A volume without a ring still takes its second.
        fill_ = tweens_->DelayedCall(kFillSeconds, [] {});
        fill_.BindTo(object());
    }
    fill_.OnComplete([this] { Completed(); });
}

void CarSettingTrigger::OnTriggerExit(platform::Collider& other) {
    if (!other.object().GetComponent<CharacterTrigger>()) return;
    CancelFill();
    ShowImages(false);
}

// The character is read before entering_ is reset, and the fill state is cleared before ToCar, so
// anything that call triggers finds this volume idle.
void CarSettingTrigger::Completed() {
    fill_ = {};
    ShowImages(false);
    CharacterControllerSystem* character = entering_.get();
    CarStateMachine* car = carStateMachine.get();
    entering_.Reset();
    // Seated in another car while this ring filled: that ride goes on.
    if (!character || !car || !character->IsCanBeSittingOnCar()) return;
    character->ToCar(*car);
}

void CarSettingTrigger::CancelFill() {
    fill_.Stop();
    fill_ = {};
    entering_.Reset();
}

void CarSettingTrigger::Cooldown() {
    CancelFill();
    ShowImages(false);
    // An inactive volume has no contacts to block, and could not count the second.
    if (!object().activeInHierarchy()) return;
    cooldown = true;
    // Without this an earlier countdown would clear the flag too soon: with calls at 0 s and 0.6
    // s, entry would open at 1 s instead of 1.6 s.
    StopRoutine(cooldownRoutine_);
    cooldownRoutine_ = StartRoutine(EndCooldown());
}

platform::Routine CarSettingTrigger::EndCooldown() {
    co_await platform::WaitSeconds{kCooldownSeconds};
    cooldown = false;
    cooldownRoutine_ = {};
}

} // namespace game
