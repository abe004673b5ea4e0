#pragma once
// ResourceShopSystem: the resource shop. Standing in the shop's stand-still
// trigger until it completes opens a full-screen panel and pauses the
// character; the panel has one row per resource (units a sale takes, money it
// brings, a sell button), a sell-everything button showing the total, and a
// close button that lets the character move again.
//
// Sales are in whole lots: a resource's price is the number of units per coin,
// and a sale takes as many whole lots as the player holds (9 wood at 5 per coin
// brings 1 coin and leaves 4). A sale takes the resource first and then
// credits the money, whose credit saves: the one save holds both, so no crash
// leaves the player with the money and the resource together.
//
// Wiring: the rows' sell buttons are bound at OnInit for the whole run; the
// trigger's completion and the close and sell-everything buttons only while the
// system's game state is active (OnStateEnter / OnStateExit).
//
// Every row needs a positive price in the configuration; a row without one is
// reported once at start and shows 0 and 0 with its button off.

#include "game/economy/ResourceShopConfiguration.h"
#include "game/economy/StandStillPanel.h"

#include "framework/GameSystem.h"

#include "platform/core/Handle.h"
#include "platform/scene/AssetRef.h"
#include "platform/ui/ButtonListener.h"

#include <cstdint>
#include <vector>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game {

class CharacterControllerSystem;
class PlayerTriggerPoint;
class ResourceController;
class ResourcePanel;

class ResourceShopSystem : public Corvane::GameSystemOf<ResourceShopSystem> {
public:
    // How many decorative pieces of a sold resource fly to the shop per sale.
    static constexpr int kPiecesPerSale = 4;

    // --- Designer fields.
    platform::Handle<platform::SceneObject> shopObject; // the panel's root
    platform::Handle<platform::Text> sellAllMoney;      // money for selling every row
    platform::AssetRef<ResourceShopConfiguration> resourceShopConfiguration;
    std::vector<platform::Handle<ResourcePanel>> resourcePanels; // the rows, in display order
    platform::Handle<PlayerTriggerPoint> playerTriggerPoint;
    platform::Handle<platform::Button> closeButton;
    platform::Handle<platform::Button> collectAllButton;
    platform::Handle<platform::SceneObject> endResourcePosition; // where sold pieces fly

    // Binds the rows' sell buttons, reports rows without a price, draws the panel.
    void OnInit() override;
    // Listens to the trigger and the close and sell-everything buttons.
    void OnStateEnter() override;
    // Stops listening to them.
    void OnStateExit() override;

    // Draws the panel, switches it on and pauses the character.
    void OpenShop();
    // Switches the panel off and lets the character move again.
    void CloseShop();
    // Sells every whole lot of `type` held (nothing when not one is held).
    void TryToBuy(Corvane::ResourceType type);
    // Sells every row, in row order.
    void CollectAll();
    // Units of `type` per coin; 0 when the configuration has no line for it.
    std::int32_t GetPrice(Corvane::ResourceType type) const;
    // Money that selling the held amount of `type` brings now: its whole lots,
    // as many as the money counter can take.
    std::int32_t GetFinalMoneyPrice(Corvane::ResourceType type) const;
    // The sum of GetFinalMoneyPrice over the rows, at most what the money counter can take.
    std::int32_t GeSellAllMoneyValue() const;
    // Redraws every label and sets every row's button.
    void UpdateUI();

    bool IsOpen() const;

private:
    // The running game's counters and character; null before injection.
    ResourceController* Counters() const;
    CharacterControllerSystem* Character() const;
    void LaunchPieces(Corvane::ResourceType type);

    StandStillPanel panel_;            // the trigger and the close button
    platform::ButtonListener collect_; // the sell-everything button
};

} // namespace game
