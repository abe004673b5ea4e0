#pragma once
// CarSettingTrigger: the entry volume of a car. The player (a collider with a
// CharacterTrigger, on foot) coming in shows the ring, which fills over 1 s;
// when it is full the player gets in (CharacterControllerSystem::ToCar) and the
// ring hides. Leaving the volume before that hides the ring and cancels the
// entry.
//
// clang-format off
//   idle      -> filling    the player enters on foot, no cooldown
//   filling   -> idle       the player leaves (no entry), or the ring completes
//                           (the player is seated, unless already in a car)
//   any       -> cooldown   Cooldown(): the car stopped; entries are ignored
//   cooldown  -> idle       1 s later
// clang-format on
//
// The car calls Cooldown() every time it stops, also once at its Start, so no
// car can be entered in its first second or within a second of leaving it. The
// trigger has no per-frame callback: the fill is a tween, the cooldown a timed
// routine.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace platform {
class Image;
class TweenService;
} // namespace platform

namespace game {

class CarStateMachine;
class CharacterControllerSystem;

class CarSettingTrigger : public platform::Component {
public:
    // The ring's fill time and the cooldown after each stop, seconds.
    static constexpr float kFillSeconds = 1.f;
    static constexpr float kCooldownSeconds = 1.f;

    // --- Designer fields.
    platform::Handle<CarStateMachine> carStateMachine;     // its car
    std::vector<platform::Handle<platform::Image>> images; // the ring, shown while it fills
    platform::Handle<platform::Image> slider;              // the ring image that fills 0-1

    // --- Run-time state.
    bool cooldown = false; // entry is blocked

    // Cancels a filling ring, hides it and blocks entry for 1 s (a later call
    // starts the second again).
    void Cooldown();

    // --- Read-outs.
    bool IsFilling() const { return fill_.IsActive(); }

    // --- Engine callbacks.
    // Hides the ring and registers with the car.
    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    // A fill still running must not call back into a removed trigger.
    void OnDestroy() override { CancelFill(); }

private:
    void ShowImages(bool shown);
    void CancelFill();
    void Completed();
    platform::Routine EndCooldown();

    platform::TweenService* tweens_ = nullptr;
    platform::Tween fill_; // the ring filling (or a timer without a ring)
    platform::Handle<CharacterControllerSystem> entering_; // whose entry the fill is for
    platform::RoutineId cooldownRoutine_{};
};

} // namespace game
