// The shop and exchanger classes in scene and asset files, and the driver's
// view of the shop.

#include "ShopField.h"

#include "EconomyRegistry.h"
#include "game/economy/ShopQuery.h"
#include "game/pooling/tests/GameWorld.h"
#include "game/publisher/PublisherRegistration.h"

#include "framework/FrameworkRegistration.h"

#include "platform/scene/SceneLoader.h"

using namespace game;
using namespace game::testing;

namespace {

// Loads the shop, its panel and an exchanger from text, then follows the references between them.
// Both configurations are assets found by name, so their documents are loaded ahead of the scene.
TEST(ShopRegistration, TheShopAndAnExchangerLoadFromFilesWithTheirConfigurations) {
    GameWorld world{RegisterEconomyScene};
    EXPECT_TRUE(world.registry.CheckComplete().empty());
    // Wood is priced twice, at 5 and at 9, to settle which line wins, and stone has no line at
    // all.
    ASSERT_TRUE(world.files->assets().LoadDocuments(
        {{"shop.json", platform::Json::parse(R"({"type": "ResourceShopConfiguration",
            "name": "ShopPrices", "fields": {"ResourceShopPriceConfigurations": [
                {"ResourceType": "Wood", "ResourceAmount": 5},
                {"ResourceType": "Wood", "ResourceAmount": 9}]}})")},
         {"trade.json", platform::Json::parse(R"({"type": "ExchangerConfiguration",
            "name": "WheatTrade", "fields": {"Reduce": 2, "Add": 3}})")}}));
    const platform::SceneLoader loader(world.registry, &world.files->assets(),
                                       &world.files->templates());
    // Zone serves two fields in different roles: playerTriggerPoint takes the component on it,
    // while endResourcePosition is just a place for the pieces to go. ExchangerTrigger sits on an
    // object apart from Exchanger and reaches it by reference.
    const auto r = loader.Load(world.scene(), platform::Json::parse(R"({"objects": [
        {"name": "Shop", "components": [{"type": "ResourceShopSystem", "fields": {
            "shopObject": "Panel", "sellAllMoney": "Panel/All", "closeButton": "Panel/Close",
            "collectAllButton": "Panel/Collect", "resourcePanels": ["Panel/Row"],
            "resourceShopConfiguration": "ShopPrices", "playerTriggerPoint": "Zone",
            "endResourcePosition": "Zone"}}]},
        {"name": "Zone", "components": [{"type": "PlayerTriggerPoint", "fields": {"timer": 2}}]},
        {"name": "Panel", "active": false, "children": [
            {"name": "All", "components": [{"type": "Text"}]},
            {"name": "Close", "components": [{"type": "Button"}]},
            {"name": "Collect", "components": [{"type": "Button"}]},
            {"name": "Row", "components": [{"type": "ResourcePanel", "fields": {
                "ResourceType": "Stone", "BuyButton": "Panel/Row/Sell",
                "ResourceAmountText": "Panel/Row/Units", "MoneyAmountText": "Panel/Row/Money"}}],
             "children": [{"name": "Sell", "components": [{"type": "Button"}]},
                          {"name": "Units", "components": [{"type": "Text"}]},
                          {"name": "Money", "components": [{"type": "Text"}]}]}]},
        {"name": "Exchanger", "components": [{"type": "Exchanger", "fields": {
            "endTarget": "Zone", "exchangerConfiguration": "WheatTrade"}}]},
        {"name": "Volume", "components": [{"type": "ExchangerTrigger", "fields": {
            "exchanger": "Exchanger", "startTimer": 1.5, "reduceTimer": 0.1}}]}]})"),
                               "scenes/shop.json");
    ASSERT_TRUE(r.ok()) << r.error;

    const auto* shop = world.scene().FindComponent<ResourceShopSystem>();
    ASSERT_NE(shop, nullptr);
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(shop->resourcePanels.size(), 1u);
    const ResourcePanel* row = shop->resourcePanels[0].get();
    ASSERT_NE(row, nullptr);
    // The row sells stone although the shop has no price for it; loading a row doesn't depend on
    // the prices.
    EXPECT_EQ(row->ResourceType, ResourceType::Stone);
    EXPECT_NE(row->BuyButton.get(), nullptr);
    EXPECT_NE(shop->playerTriggerPoint.get(), nullptr);
    EXPECT_EQ(shop->GetPrice(ResourceType::Wood), 5) << "the first line of a kind counts";
    // A kind without a price line gives 0 instead of failing.
    EXPECT_EQ(shop->GetPrice(ResourceType::Stone), 0);
    const auto* trigger = world.scene().FindComponent<ExchangerTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_FLOAT_EQ(trigger->startTimer, 1.5f);
    // 0.1 has no exact binary form, so this comparison allows a small rounding difference.
    EXPECT_FLOAT_EQ(trigger->reduceTimer, 0.1f);
    // Follows the whole chain from trigger to exchanger to configuration, where each link is a
    // separate reference that could fail to resolve.
    const Exchanger* exchanger = trigger->exchanger.get();
    ASSERT_NE(exchanger, nullptr);
    ASSERT_NE(exchanger->exchangerConfiguration.get(), nullptr);
    EXPECT_EQ(exchanger->exchangerConfiguration->Reduce, 2);
    EXPECT_EQ(exchanger->exchangerConfiguration->Add, 3);
}

// Uses the default prices and timers, so Start can run straight away.
struct ShopView : ShopField {
    void SetUp() override { Start(); }
};

// Wood at 5 per coin with 9 held makes one lot: 5 units for 1 coin. Wheat at 2 per coin with 1
// held makes none. Stone is at 0 as well, so selling everything brings 1.
TEST_F(ShopView, TheDriverSeesWhetherTheShopIsOpenAndWhatEachRowSellsNow) {
    Hold(ResourceType::Wood, 9);
    Hold(ResourceType::Wheat, 1);
    std::string why;
    // Asked while the shop is still closed: the amounts must be right before the panel has ever
    // been shown.
    auto json = ShopJson(world->engine, why);
    ASSERT_TRUE(json) << why;
    // One entry for each shop, and the scene has one.
    ASSERT_EQ(json->size(), 1u);
    EXPECT_EQ((*json)[0]["open"], false);
    EXPECT_EQ((*json)[0]["sellAll"], 1);
    // Refers into json, so it must not be used after json is assigned again below.
    const platform::Json& wood = (*json)[0]["rows"][0];
    EXPECT_EQ(wood["ResourceType"], "Wood");
    EXPECT_EQ(wood["price"], 5);
    EXPECT_EQ(wood["units"], 5);
    EXPECT_EQ(wood["money"], 1);
    EXPECT_EQ((*json)[0]["rows"][2]["money"], 0);

    OpenByStanding();
    // The result is a snapshot, so it has to be fetched again to see the shop open.
    json = ShopJson(world->engine, why);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)[0]["open"], true);
    // Whether a row can be pressed follows from its lots: wood has one, wheat has none.
    EXPECT_EQ((*json)[0]["rows"][0]["interactable"], true);
    EXPECT_EQ((*json)[0]["rows"][2]["interactable"], false);
}

} // namespace
