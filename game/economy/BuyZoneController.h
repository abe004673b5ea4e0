#pragma once
// BuyZoneController: one buy zone. The player stands in the zone's stand-still
// trigger until its ring fills; the zone then opens the purchase panel with its
// price, and the panel's buy button buys it when the player holds the whole
// price. A purchase switches on `enableObjects` and switches off
// `disableObjects` (as a rule the zone itself); the zone's id goes into
// PlayerData.BuyPlayerSaveId, and at the next start a zone whose id is there is
// completed again without charge.
//
// Paying purchase (TryToBuyZone), in this order, so that the one save holds the
// price taken, the level and the id together and a crash at any point never
// leaves a bought zone whose price was not taken:
//   1. a zone already bought is only completed again in the scene (no charge,
//      no id, no save, no events); a price not held does nothing
//   2. every price line is taken from the counters
//   3. a level-1 zone raises PlayerData.level
//   4. the id is recorded, then the game is saved once
//   5. BuyCompleted (panel off, objects switched)
//   6. the custom analytics event (when `textEvent` is set), then for a level-1
//      zone progression complete and progression start of the new level
//
// The panel does not open while the character is paused (a full-screen panel is
// open), nor for a zone already bought (switched on again by a block): such a
// zone is completed again instead. Leaving the zone's volume stops the zone's
// routines; the player leaving also hides the panel.
//
// The subscription to the trigger point lives while the component is live, so a
// zone switched off by its own purchase stops listening.

#include "game/economy/BuyType.h"
#include "game/economy/PriceConfiguration.h"

#include "framework/GameData.h"
#include "framework/PlayerData.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/AssetRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class BuyZoneUI;
class PlayerTriggerPoint;
class ResourceController;

class BuyZoneController : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<PlayerTriggerPoint> triggerPoint;
    game::BuyType buyType = game::BuyType::Wood;
    std::string descriton;  // shown on the panel (the field is spelt so)
    std::string name;       // the title shown on the panel
    std::string textEvent;  // custom analytics event sent on purchase; empty: none
    std::int32_t level = 1; // 1: a first purchase (a new building), else an upgrade
    std::int32_t id = 0;    // persistent identity, unique among the scene's zones
    platform::Handle<BuyZoneUI> buyZoneUI;
    platform::Handle<platform::SceneObject> bilboardTarget; // the panel follows it on screen
    platform::AssetRef<PriceConfiguration> priceConfiguration;
    std::vector<platform::Handle<platform::SceneObject>> enableObjects;
    std::vector<platform::Handle<platform::SceneObject>> disableObjects;

    // --- Handed over by Initialize.
    Corvane::GameData* gameData = nullptr;
    Corvane::PlayerData* playerData = nullptr;

    // Stores the records; a zone whose id is recorded is completed at once.
    void Initialize(Corvane::GameData* data, Corvane::PlayerData* player);
    // Whether the player holds every line of the price now (an empty price: yes).
    bool CheckPrice() const;
    // Whether the zone's id is recorded as bought.
    bool IsBought() const;
    // The paying purchase (see above); bound to the panel's buy button.
    void TryToBuyZone();
    // Raised last in a paying purchase that went through (never for a zone
    // completed again, restored at start, or recorded by the testing shortcut).
    platform::Event<BuyZoneController&> Purchased;
    // Applies the purchase to the scene: panel off, objects switched. No charge, no save.
    void BuyCompleted();
    // Completes and records the purchase without charge or events (testing
    // shortcut); a zone already bought is only completed again.
    void BuyHack();
    // The trigger point's completion: opens the panel.
    void TriggerCompleted();
    // Fills and opens the panel for this zone, unless the character is paused.
    void ShowUI();
    // Authoring: draws a new id from [0, 10000000).
    void GenerateId();

    // Whether the player holds the whole of `price` (null or empty: yes): for a
    // resource listed on several lines, their sum.
    static bool CanPay(const PriceConfiguration* price, const ResourceController* counters);
    // The first line of `price` naming a resource an earlier line names already;
    // nullptr when each resource has one line. Reported at start as a setup fault.
    static const BlockPriceConfiguration* RepeatedLine(const PriceConfiguration& price);

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    ResourceController* Counters() const;
    Corvane::GameData* Data() const; // gameData, else Bootstrap's
    void SaveGame();

    platform::Handle<PlayerTriggerPoint> subscribedTo_; // the point our handler is on
    platform::SubscriptionId subscription_;
};

} // namespace game
