#pragma once
// BuyZoneUI: the purchase panel. A screen that the zones show and hide
// themselves (its own scene object is the panel); as a rule one panel serves
// every zone of the scene, and the zone whose ring filled last fills it.
//
// UpdateUI, in this order: title and description; the buy button interactable
// exactly when the price could be paid when the panel opened (it is not
// re-checked while the panel stays open); the button's face (`buySprite` for a
// level-1 zone, `upgradeSprite` otherwise); "Lvl <level>"; the button's click
// listeners replaced by `buyAction`, so it buys only the zone that opened the
// panel last; every price block hidden; the picture of the first
// `zoneConfigurations` entry of the zone's kind (none: the picture stays); the
// screen-follow target; then one price block per price line, in order, with the
// resource's icon and the amount. Lines beyond the panel's blocks are not shown.
//
// The zones switch the panel's own scene object on and off, so in the scene the
// screen is that object: `getScreenFromChild` off and `screen` the panel itself
// (otherwise closing all screens would hide a child the zones never show).

#include "game/economy/BuyZoneUIParts.h"
#include "game/economy/PriceConfiguration.h"

#include "framework/UIScreen.h"

#include "platform/core/Handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Button;
}

namespace game {

class BuyZoneController;
class UIObjectBilboard;

class BuyZoneUI : public Corvane::UIScreen {
public:
    // --- Designer fields.
    platform::Handle<platform::Text> levelText;
    platform::Handle<platform::Button> buyWithoutMoneyButton; // the ordinary, paying buy button
    platform::Handle<UIObjectBilboard> uiObjectBilboard;      // keeps the panel over its zone
    std::vector<BuyZoneUIConstructor> buyZoneUIConstructors;  // the price blocks, in order
    std::vector<BuyZoneConfiguration> zoneConfigurations;     // one picture per kind
    platform::Handle<platform::Image> upgradeImage;           // shows what is bought
    std::string upgradeSprite;                                // button face of an upgrade
    std::string buySprite;                                    // button face of a first purchase
    platform::Handle<platform::Image> buttinImage;            // the buy button's own image
    platform::Handle<platform::Text> description;
    platform::Handle<platform::Text> name;

    // Fills the panel for one zone (see above). `price` may be null: no lines.
    void UpdateUI(const PriceConfiguration* price,
                  const platform::Handle<platform::SceneObject>& newUIBilboard, int levl,
                  std::function<void()> buyAction, BuyType buyType, bool isCanBeBuy,
                  std::string_view descriptionText, std::string_view nameText);
    // The same for a zone's own purchase: the button buys `zone` while it exists.
    // The button's listener holds only the panel, which keeps the zone's handle,
    // so opening the panel makes no new listener object on the heap.
    void UpdateUI(const PriceConfiguration* price,
                  const platform::Handle<platform::SceneObject>& newUIBilboard, int levl,
                  const platform::Handle<BuyZoneController>& zone, BuyType buyType, bool isCanBeBuy,
                  std::string_view descriptionText, std::string_view nameText);

    // Takes the panel's listener off its button, which may outlive the panel.
    void OnDestroy() override;

private:
    void BuyTarget();

    platform::Handle<BuyZoneController> target_; // the zone the button buys
    bool listening_ = false;                     // the button holds the panel's listener
};

} // namespace game
