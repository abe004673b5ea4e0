#pragma once
// ResourceController: the one keeper of the player's resource counters (in the
// player record) and of their widgets on screen. Every credit shakes the
// widget, redraws and saves; spending redraws without saving. Counters hold at
// the 32-bit bounds rather than wrapping round.

#include "game/resources/ResourceUIConfiguration.h"

#include "framework/GameSystem.h"
#include "framework/ResourceTypes.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <vector>

namespace platform {
class TweenService;
}

namespace game {

class IconManager;

class ResourceController : public Corvane::GameSystemOf<ResourceController> {
public:
    // --- Designer fields.
    std::vector<ResourceUIConfiguration> resourceUIConfigurations;

    // --- Run-time state.
    std::vector<Corvane::ResourceType> shakedResources; // kinds whose widget is shaking

    // Gives a new record its four counters, draws the widgets, and registers
    // the controller in GameData.
    void OnInit() override;

    // The counter's amount; 0 without a counter of that kind.
    std::int32_t GetResourceValue(Corvane::ResourceType resourceType) const;
    // True when the counter holds at least `value`; false without a counter.
    bool ResourceCheck(Corvane::ResourceType resourceType, std::int32_t value) const;
    // How much the counter can still take before it stops at the 32-bit top
    // (0 without a counter). A sale credits no more than this, so nothing is
    // taken for money that would be cut off.
    std::int32_t RoomFor(Corvane::ResourceType resourceType) const;
    // Shakes the widget, adds `value` (the counter stops at the 32-bit bounds),
    // redraws and saves the player record.
    void AddNewResource(Corvane::ResourceType resourceType, std::int32_t value);
    // Raised at the end of every AddNewResource (a piece arrived, money was
    // credited, a reward paid), with its kind and amount, after the save.
    platform::Event<Corvane::ResourceType, std::int32_t> OnResourceAdded;
    // Subtracts `value` without checking the balance (the counter stops at the
    // 32-bit bounds), and redraws; no save.
    void ReduceMoney(Corvane::ResourceType resourceType, std::int32_t value);
    // Redraws every widget: a counter at 0 hides its block.
    void UpdateUI();
    // Redraws every widget (the value is not used).
    void AddMaxResource(std::int32_t addValue);
    // Testing shortcut: 100 more of every kind.
    void Hack();

    void Awake() override;

private:
    Corvane::ResourceConfiguration* Counter(Corvane::ResourceType resourceType) const;
    void ShakeResource(Corvane::ResourceType resourceType);
    void EndShake(Corvane::ResourceType resourceType);
    IconManager* Icons() const;

    platform::TweenService* tweens_ = nullptr;
};

} // namespace game
