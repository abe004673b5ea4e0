/*
 * Turns the live state of the scene's items demos into JSON, reading the demos without changing
 * them.
 */
#include "snippets/items/InventoryQuery.h"

#include "snippets/items/demo/ItemsDemo.h"

#include "platform/core/Engine.h"
#include "platform/scene/ObjectPath.h"
#include "platform/ui/Button.h"

#include <vector>

namespace Snippets::Items {

platform::Json InventoryJson(platform::Engine& engine) {
    std::vector<Demo::ItemsDemo*> demos;
    engine.scene().FindComponents(demos, platform::FindMode::IncludeInactive);
    platform::Json out = platform::Json::array();
    for (const Demo::ItemsDemo* demo : demos) {
        platform::Json stacks = platform::Json::array();
        // Id() prefers the config's id to the recorded one, so a stack linked to a config is
        // reported under the config's current id.
        for (const Item& stack : demo->inventory.itemsToSave)
            stacks.push_back({{"id", stack.Id()}, {"count", stack.count}});
        // Without a button the value is JSON null, which keeps "no button" distinct from false, a
        // button that is not interactable.
        const platform::Button* craft = demo->craftPickaxeButton.get();
        out.push_back(
            {{"path", platform::ObjectPath(demo->object())},
             {"ready", demo->isInited},
             {"craftable", craft ? platform::Json(craft->interactable) : platform::Json()},
             {"stacks", std::move(stacks)}});
    }
    return out;
}

} // namespace Snippets::Items
