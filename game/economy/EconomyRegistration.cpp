/*
 * Binds the economy's records, assets and components to a registry, giving each type and designer
 * field the string the registry knows it by. One call covers the shop's types too, since they go
 * into the same registry at the end. Run-time state, such as a stack's money or a generator's
 * spawnedMoney, is not bound. A string and its member are separate, so renaming a C++ member
 * leaves its registered name as it was.
 */
#include "game/economy/EconomyRegistration.h"

#include "game/economy/BuyPlaceSystem.h"
#include "game/economy/BuyZoneController.h"
#include "game/economy/BuyZoneUI.h"
#include "game/economy/DroppedMoney.h"
#include "game/economy/MoneyGenerator.h"
#include "game/economy/MoneyGeneratorSystem.h"
#include "game/economy/MoneySpawnSystem.h"
#include "game/economy/PlayerTriggerPoint.h"
#include "game/economy/ShopRegistration.h"

#include "framework/UIScreen.h"

#include "game/pooling/UIObjectBilboard.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace game {

void RegisterEconomyComponents(platform::ComponentRegistry& registry) {
    registry.AddRecord<BlockPriceConfiguration>("BlockPriceConfiguration")
        .Field("ResourceType", &BlockPriceConfiguration::ResourceType)
        .Field("AmountResource", &BlockPriceConfiguration::AmountResource);
    registry.AddAsset<PriceConfiguration>("PriceConfiguration")
        .Base<Corvane::ConfigurationAsset>()
        .Field("PriceConfigurations", &PriceConfiguration::PriceConfigurations);
    registry.AddRecord<BuyZoneConfiguration>("BuyZoneConfiguration")
        .Field("Sprite", &BuyZoneConfiguration::Sprite)
        .Field("BuyType", &BuyZoneConfiguration::BuyType);
    registry.AddRecord<BuyZoneUIConstructor>("BuyZoneUIConstructor")
        .Field("Image", &BuyZoneUIConstructor::Image)
        .Field("PriceText", &BuyZoneUIConstructor::PriceText)
        .Field("ContructorRoot", &BuyZoneUIConstructor::ContructorRoot);

    registry.Add<PlayerTriggerPoint>("PlayerTriggerPoint")
        .Field("timer", &PlayerTriggerPoint::timer)
        .Field("slider", &PlayerTriggerPoint::slider);
    // Button and UIObjectBilboard are only forward-declared in the panel's header, so their full
    // definitions are included above. The zone to buy and the listener flag stay unbound, as
    // UpdateUI works them out.
    registry.Add<BuyZoneUI>("BuyZoneUI")
        .Base<Corvane::UIScreen>()
        .Field("levelText", &BuyZoneUI::levelText)
        .Field("buyWithoutMoneyButton", &BuyZoneUI::buyWithoutMoneyButton)
        .Field("uiObjectBilboard", &BuyZoneUI::uiObjectBilboard)
        .Field("buyZoneUIConstructors", &BuyZoneUI::buyZoneUIConstructors)
        .Field("zoneConfigurations", &BuyZoneUI::zoneConfigurations)
        .Field("upgradeImage", &BuyZoneUI::upgradeImage)
        .Field("upgradeSprite", &BuyZoneUI::upgradeSprite)
        .Field("buySprite", &BuyZoneUI::buySprite)
        .Field("buttinImage", &BuyZoneUI::buttinImage)
        .Field("description", &BuyZoneUI::description)
        .Field("name", &BuyZoneUI::name);
    registry.Add<BuyZoneController>("BuyZoneController")
        .Field("triggerPoint", &BuyZoneController::triggerPoint)
        .Field("buyType", &BuyZoneController::buyType)
        .Field("descriton", &BuyZoneController::descriton)
        .Field("name", &BuyZoneController::name)
        .Field("textEvent", &BuyZoneController::textEvent)
        .Field("level", &BuyZoneController::level)
        .Field("id", &BuyZoneController::id)
        .Field("buyZoneUI", &BuyZoneController::buyZoneUI)
        .Field("bilboardTarget", &BuyZoneController::bilboardTarget)
        .Field("priceConfiguration", &BuyZoneController::priceConfiguration)
        .Field("enableObjects", &BuyZoneController::enableObjects)
        .Field("disableObjects", &BuyZoneController::disableObjects);
    registry.Add<BuyPlaceSystem>("BuyPlaceSystem")
        .Base<Corvane::GameSystem>()
        .Field("buyZoneControllers", &BuyPlaceSystem::buyZoneControllers);

    // Both values have a lower bound of zero, and zero itself is within it.
    registry.AddAsset<MoneyGeneratorConfiguration>("MoneyGeneratorConfiguration")
        .Base<Corvane::ConfigurationAsset>()
        .Field("Amount", &MoneyGeneratorConfiguration::Amount, platform::AtLeast(0))
        .Field("Timer", &MoneyGeneratorConfiguration::Timer, platform::AtLeast(0));
    // The ring, both positions and the configuration must all be set, or StartCycle logs one error
    // and the house makes no money; moneyImage may be empty. stackSpacing scales the landing
    // spots: 0.65 puts the second stack 0.65 along z, while 0 would land all five on one point.
    registry.Add<MoneyGenerator>("MoneyGenerator")
        .Field("slider", &MoneyGenerator::slider)
        .Field("dropMoneyPosition", &MoneyGenerator::dropMoneyPosition)
        .Field("startPosition", &MoneyGenerator::startPosition)
        .Field("moneyGeneratorConfiguration", &MoneyGenerator::moneyGeneratorConfiguration)
        .Field("moneyImage", &MoneyGenerator::moneyImage)
        .Field("stackSpacing", &MoneyGenerator::stackSpacing, platform::AtLeast(0));
    // A generator left out of this list still runs, and still counts towards the stacks made in
    // advance, because MoneySpawnSystem searches the scene instead.
    registry.Add<MoneyGeneratorSystem>("MoneyGeneratorSystem")
        .Base<Corvane::GameSystem>()
        .Field("generators", &MoneyGeneratorSystem::generators);
    // Each flight time is bounded on its own; nothing here ties timer_1 to timer_2.
    registry.Add<DroppedMoney>("DroppedMoney")
        .Base<MonoPooled>()
        .Field("timer_1", &DroppedMoney::timer_1, platform::AtLeast(0))
        .Field("timer_2", &DroppedMoney::timer_2, platform::AtLeast(0));
    // Without moneyPrefab no pool is built, and SpawnMoney returns null on every call.
    registry.Add<MoneySpawnSystem>("MoneySpawnSystem")
        .Base<Corvane::GameSystem>()
        .Field("moneyPrefab", &MoneySpawnSystem::moneyPrefab);

    RegisterShopComponents(registry);
}

} // namespace game
