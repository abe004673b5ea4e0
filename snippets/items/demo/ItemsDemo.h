#pragma once
// ItemsDemo: a small screen that shows the inventory at work. Two buttons gather
// stone and wood, a third crafts a pickaxe from them.
//
// Start: the inventory stored under "items.demo" is loaded (a new one when there
// is none, or when the stored text cannot be read: then it is kept aside under a
// backup key, as the player record is); it is initialised with the item configs
// under the resource path "ItemsDemo"; the buttons are bound (stone: Add(stone),
// wood: Add(wood), craft: Subtract(requiredToGetPick), then Add(pick)); the demo
// is ready. While ready the craft button is interactable exactly when
// IsEnough(requiredToGetPick): the answer is worked out again whenever a stack
// of the inventory changes, so a frame only copies it to the button. When the
// demo is destroyed the inventory is saved under "items.demo".

#include "snippets/items/ItemsInventory.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace platform {
class Button;
}

namespace Snippets::Items::Demo {

class ItemsDemo : public platform::Component {
public:
    static constexpr const char* saveKey = "items.demo";
    static constexpr const char* resourcesPath = "ItemsDemo";

    // --- Designer fields.
    platform::Handle<platform::Button> getStoneButton;
    platform::Handle<platform::Button> getWoodButton;
    platform::Handle<platform::Button> craftPickaxeButton;
    Item stone;                          // what a press of the stone button gathers
    Item wood;                           // what a press of the wood button gathers
    Item pick;                           // what a craft makes
    std::vector<Item> requiredToGetPick; // what a craft takes

    // --- Run-time state.
    ItemsInventory inventory;
    bool isInited = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GetStone() { inventory.Add(stone); }
    void GetWood() { inventory.Add(wood); }
    // Trades the recipe for a pickaxe; nothing when the recipe is not held.
    void CraftPickaxe();

private:
    platform::SubscriptionId Bind(const platform::Handle<platform::Button>& button,
                                  void (ItemsDemo::*press)());

    bool enough_ = false;                   // IsEnough(requiredToGetPick), as of the last change
    platform::SubscriptionId listeners_[3]; // on the stone, wood and craft buttons
};

} // namespace Snippets::Items::Demo
