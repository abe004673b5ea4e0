/*
 * Gives the component registry the names under which scene and asset files refer to the item types
 * and their designer fields, each tied to the member it fills. The strings are part of the file
 * format: changing one means changing the files that use it, while a member can be renamed without
 * touching them.
 */
#include "snippets/items/ItemsRegistration.h"

#include "snippets/items/ItemConfig.h"
#include "snippets/items/ItemLoadingSystem.h"
#include "snippets/items/demo/ItemCountLabel.h"
#include "snippets/items/demo/ItemsDemo.h"

#include "framework/GameSystem.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Snippets::Items {

void RegisterItemsComponents(platform::ComponentRegistry& registry) {
    // The type name must stay equal to the one FindItemConfigs compares with, or its search finds
    // nothing.
    registry.AddAsset<ItemConfig>("ItemConfig")
        .Field("icon", &ItemConfig::icon)
        .Field("prefab", &ItemConfig::prefab)
        .Field("hasMaxValue", &ItemConfig::hasMaxValue)
        .Field("maxValue", &ItemConfig::maxValue, platform::AtLeast(0.f));
    // Config is read and written through a pair of functions, not straight into a member as count
    // is.
    registry.AddRecord<Item>("Item")
        .Field("Config", &Item::ConfigRef, &Item::SetConfigRef)
        .Field("count", &Item::count);
    registry.Add<ItemLoadingSystem>("ItemLoadingSystem")
        .Base<Corvane::GameSystem>()
        .Field("loadingPath", &ItemLoadingSystem::loadingPath);
    // The inventory and isInited are left out, since Start fills them at run time.
    registry.Add<Demo::ItemsDemo>("ItemsDemo")
        .Field("getStoneButton", &Demo::ItemsDemo::getStoneButton)
        .Field("getWoodButton", &Demo::ItemsDemo::getWoodButton)
        .Field("craftPickaxeButton", &Demo::ItemsDemo::craftPickaxeButton)
        .Field("stone", &Demo::ItemsDemo::stone)
        .Field("wood", &Demo::ItemsDemo::wood)
        .Field("pick", &Demo::ItemsDemo::pick)
        .Field("requiredToGetPick", &Demo::ItemsDemo::requiredToGetPick);
    registry.Add<Demo::ItemCountLabel>("ItemCountLabel")
        .Field("demo", &Demo::ItemCountLabel::demo)
        .Field("item", &Demo::ItemCountLabel::item)
        .Field("text", &Demo::ItemCountLabel::text)
        .Field("prefix", &Demo::ItemCountLabel::prefix);
}

} // namespace Snippets::Items
