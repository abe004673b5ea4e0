#pragma once
// HelperUpgradeSystem: the helper upgrade station. Standing in the station's
// stand-still trigger until it completes opens a full-screen panel and pauses
// the character; the panel has one row per harvesting kind showing the next
// level, its price in money and a buy button (a row at the top of its ladder
// shows its last level and "Max" and cannot be pressed); the close button lets
// the character move again.
//
// A press (TryToBuy), in order: the kind's level and its ladder; no ladder, or
// the ladder used up: nothing. Otherwise the analytics event
// "upgrade_<Kind>_<level + 1>" is sent, whether or not the player can pay;
// then, with at least the price in money, the price is taken and the kind's
// level rises by one. Nothing is saved here: the level and the money reach the
// stored record together with the next save.
//
// The levels live in PlayerData.HelperUpgradeLevels (0 per kind on a fresh
// record, seeded at OnInit); the player's tool damage reads them. The system
// also holds the configuration every helper uses while the helper tutorial
// runs.
//
// A kind's ladder is the first one of that kind in the configuration, for the
// rows as for the presses; a second ladder of a kind is reported at start.
//
// Wiring: the rows' buttons are bound at OnInit for the whole run; the
// trigger's completion and the close button only while the system's game state
// is active.
//
// It lives in namespace game, where GameData names it; the rest of the helpers
// module is in game::helpers.

#include "game/economy/StandStillPanel.h"
#include "game/helpers/HelperUpgradeConfiguration.h"

#include "framework/GameSystem.h"

#include "platform/core/Handle.h"
#include "platform/scene/AssetRef.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
class Button;
} // namespace platform

namespace game {

class CharacterControllerSystem;
class PlayerTriggerPoint;
class ResourceController;

namespace helpers {
class HelperConfiguration;
class HelperUpgradePannel;
} // namespace helpers

class HelperUpgradeSystem : public Corvane::GameSystemOf<HelperUpgradeSystem> {
public:
    static constexpr std::string_view kMax = "Max"; // a used-up row's price label

    // --- Designer fields.
    platform::AssetRef<helpers::HelperConfiguration> tutorialConfiguration;
    platform::Handle<platform::Button> exitButton;           // closes the panel
    platform::Handle<PlayerTriggerPoint> playerTriggerPoint; // the station's stand-still spot
    platform::Handle<platform::SceneObject> shopCanvas;      // the panel's root
    std::vector<platform::Handle<helpers::HelperUpgradePannel>> helperUpgradePanels; // the rows
    platform::AssetRef<helpers::HelperUpgradeConfiguration> helperUpgradeConfiguration;

    // --- Framework callbacks.
    // Registers in GameData, seeds the levels, binds the rows' buttons, draws the rows.
    void OnInit() override;
    // Listens to the trigger and the close button.
    void OnStateEnter() override;
    // Stops listening to them.
    void OnStateExit() override;

    // --- Operations.
    // Draws the rows, switches the panel on and pauses the character.
    void ShowShopState();
    // Switches the panel off and lets the character move again.
    void DisableShopState();
    // One press of a row of kind `kind` (see above).
    void TryToBuy(Corvane::AttackType kind);
    // Redraws every row.
    void UpdatePrice();
    // The configuration of every helper during the helper tutorial.
    const helpers::HelperConfiguration* GetCurrentHelperConfiguration() const;

    // --- Read-outs.
    bool IsOpen() const;
    // The kind's level in the live record (0 without an entry).
    std::int32_t Level(Corvane::AttackType kind) const;
    // The kind's ladder, or nullptr.
    const helpers::HelperUpgradeConstructor* Ladder(Corvane::AttackType kind) const;

private:
    ResourceController* Counters() const;
    CharacterControllerSystem* Character() const;

    StandStillPanel panel_; // the trigger and the close button
};

} // namespace game
