/*
 * Runs a small crafting demo around one saved inventory. Start loads the record, links it to the
 * item configs and wires buttons and stack events. Those events refresh a cached answer to whether
 * the recipe is covered, which Update copies to the craft button. OnDestroy writes the inventory
 * back.
 */
#include "snippets/items/demo/ItemsDemo.h"

#include "snippets/items/InventoryRecord.h"
#include "snippets/items/ItemConfigs.h"

#include "framework/SaveExtension.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace Snippets::Items::Demo {

void ItemsDemo::Start() {
    platform::Log& log = engine().log();
    auto* store = engine().GetService<platform::PreferenceStore>();
    if (store)
        inventory =
            Corvane::SaveExtension::Load(*store, log, saveKey, ItemsInventory(), kInventoryLimits);
    else
        log.Error("ItemsDemo: the engine has no preference store; the inventory is not kept");
    // Set before Init, which hands this log to the stacks.
    inventory.log = &log;
    const std::vector<ItemConfig*> configs = FindItemConfigs(engine(), resourcesPath);
    inventory.Init(configs);
    for (Item* item : {&stone, &wood, &pick})
        item->log = &log;
    for (Item& item : requiredToGetPick)
        item.log = &log;

    listeners_[0] = Bind(getStoneButton, &ItemsDemo::GetStone);
    listeners_[1] = Bind(getWoodButton, &ItemsDemo::GetWood);
    listeners_[2] = Bind(craftPickaxeButton, &ItemsDemo::CraftPickaxe);
    // Subscribed only after Init, which may add stacks; from then on they stay where they are.
    for (Item& stack : inventory.itemsToSave)
        stack.OnValueChanged.Subscribe(
            [this](float) { enough_ = inventory.IsEnough(requiredToGetPick); });
    // Computed once here, since no stack has raised an event since subscribing.
    enough_ = inventory.IsEnough(requiredToGetPick);
    // Set last: ItemCountLabel reads the inventory as soon as it sees this.
    isInited = true;
}

void ItemsDemo::Update() {
    if (!isInited) return;
    if (platform::Button* craft = craftPickaxeButton.get()) craft->interactable = enough_;
}

void ItemsDemo::OnDestroy() {
    // Without a finished Start the inventory was never loaded, and saving it would replace the
    // stored record.
    if (!isInited) return;
    const platform::Handle<platform::Button>* buttons[] = {&getStoneButton, &getWoodButton,
                                                           &craftPickaxeButton};
    for (int i = 0; i < 3; ++i)
        if (platform::Button* b = buttons[i]->get()) b->RemoveListener(listeners_[i]);
    if (auto* store = engine().GetService<platform::PreferenceStore>())
        (void)Corvane::SaveExtension::Save(*store, inventory, saveKey);
}

void ItemsDemo::CraftPickaxe() {
    // The button's state is copied once a frame, so a second click in the same
    // frame still finds it interactable: the recipe is checked here, each time.
    if (!inventory.IsEnough(requiredToGetPick)) return;
    // Both calls raise stack events, so enough_ is current again before the next Update.
    inventory.Subtract(requiredToGetPick);
    inventory.Add(pick);
}

platform::SubscriptionId ItemsDemo::Bind(const platform::Handle<platform::Button>& button,
                                         void (ItemsDemo::*press)()) {
    platform::Button* b = button.get();
    // With no button set, the slot gets a default id and the rest of Start goes on.
    return b ? b->AddListener([this, press] { (this->*press)(); }) : platform::SubscriptionId{};
}

} // namespace Snippets::Items::Demo
