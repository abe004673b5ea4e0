/*
 * Ties the shop and exchanger types to text names, with a member pointer for each listed field, so
 * that code knowing only the names can reach the values. Configuration assets and scene components
 * are added through separate calls, and a price line is added as a plain record. A name is
 * independent of the C++ identifier: renaming a member leaves its text name as it was unless the
 * string is changed too.
 */
#include "game/economy/ShopRegistration.h"

#include "game/economy/Exchanger.h"
#include "game/economy/ExchangerTrigger.h"
#include "game/economy/PlayerTriggerPoint.h"
#include "game/economy/ResourcePanel.h"
#include "game/economy/ResourceShopSystem.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void RegisterShopComponents(platform::ComponentRegistry& registry) {
    // This is the element type of the list in the asset registered next; it is neither an asset
    // nor a component, hence AddRecord.
    registry.AddRecord<ResourceShopPriceConfiguration>("ResourceShopPriceConfiguration")
        .Field("ResourceType", &ResourceShopPriceConfiguration::ResourceType)
        .Field("ResourceAmount", &ResourceShopPriceConfiguration::ResourceAmount);
    registry.AddAsset<ResourceShopConfiguration>("ResourceShopConfiguration")
        .Base<Corvane::ConfigurationAsset>()
        .Field("ResourceShopPriceConfigurations",
               &ResourceShopConfiguration::ResourceShopPriceConfigurations);
    // Only the two sides of the exchange are listed here; the Exchanger component below refers to
    // this asset through its exchangerConfiguration field.
    registry.AddAsset<ExchangerConfiguration>("ExchangerConfiguration")
        .Base<Corvane::ConfigurationAsset>()
        .Field("Reduce", &ExchangerConfiguration::Reduce)
        .Field("Add", &ExchangerConfiguration::Add);

    registry.Add<ResourcePanel>("ResourcePanel")
        .Field("ResourceAmountText", &ResourcePanel::ResourceAmountText)
        .Field("MoneyAmountText", &ResourcePanel::MoneyAmountText)
        .Field("ResourceType", &ResourcePanel::ResourceType)
        .Field("BuyButton", &ResourcePanel::BuyButton);
    // Only the designer fields are listed. The subscribed handles and listener ids are left out
    // because OnStateEnter fills them at run time. A new designer field needs its own line here to
    // be reachable by name.
    registry.Add<ResourceShopSystem>("ResourceShopSystem")
        .Base<Corvane::GameSystem>()
        .Field("shopObject", &ResourceShopSystem::shopObject)
        .Field("sellAllMoney", &ResourceShopSystem::sellAllMoney)
        .Field("resourceShopConfiguration", &ResourceShopSystem::resourceShopConfiguration)
        .Field("resourcePanels", &ResourceShopSystem::resourcePanels)
        .Field("playerTriggerPoint", &ResourceShopSystem::playerTriggerPoint)
        .Field("closeButton", &ResourceShopSystem::closeButton)
        .Field("collectAllButton", &ResourceShopSystem::collectAllButton)
        .Field("endResourcePosition", &ResourceShopSystem::endResourcePosition);
    registry.Add<Exchanger>("Exchanger")
        .Field("endTarget", &Exchanger::endTarget)
        .Field("exchangerConfiguration", &Exchanger::exchangerConfiguration);
    // The trigger points at its exchanger through a field, so the two can sit on different
    // objects.
    registry.Add<ExchangerTrigger>("ExchangerTrigger")
        .Field("exchanger", &ExchangerTrigger::exchanger)
        .Field("startTimer", &ExchangerTrigger::startTimer)
        .Field("reduceTimer", &ExchangerTrigger::reduceTimer);
}

} // namespace game
