// The zone classes in scene files, the ids the program gives out, and the
// driver's view of the zones.

#include "BuyZoneWorld.h"

#include "EconomyRegistry.h"
#include "game/economy/ZonesQuery.h"
#include "game/pooling/tests/GameWorld.h"

#include "framework/FrameworkRegistration.h"
#include "framework/IdGenerator.h"

#include "platform/scene/SceneLoader.h"

using namespace game;
using namespace game::testing;

namespace {

// The scene names things by text: an asset by its name, an object or component by its path, such
// as House/Ring. The test starts at the loaded zone and follows those references to check that
// they ended at the right targets.
TEST(EconomyRegistration, AZoneAndItsPanelLoadFromASceneFileWithTheirPrice) {
    GameWorld world{RegisterEconomyScene};
    EXPECT_TRUE(world.registry.CheckComplete().empty());
    // The scene asks for HousePrice, the asset's own name, not prices.json, so the price document
    // is loaded before the scene that refers to it.
    ASSERT_TRUE(world.files->assets().LoadDocuments({{"prices.json", platform::Json::parse(R"({
        "type": "PriceConfiguration", "name": "HousePrice",
        "fields": {"PriceConfigurations": [{"ResourceType": "Wood", "AmountResource": 12},
                                           {"ResourceType": "Stone", "AmountResource": 3}]}})")}}));
    const platform::SceneLoader loader(world.registry, &world.files->assets(),
                                       &world.files->templates());
    // Order in the file must not matter: Zones names House before House is declared, and House
    // names Bank, which comes later still and is inactive. The same text can mean different
    // things, since the field decides: "House" is a BuyZoneController for buyZoneControllers, a
    // PlayerTriggerPoint for triggerPoint and a plain object for disableObjects.
    const auto r = loader.Load(world.scene(), platform::Json::parse(R"({"objects": [
        {"name": "Zones", "components": [
            {"type": "BuyPlaceSystem", "fields": {"buyZoneControllers": ["House"]}}]},
        {"name": "Panel", "active": false, "components": [
            {"type": "BuyZoneUI", "fields": {
                "getScreenFromChild": false, "screen": "Panel", "levelText": "Panel/Level",
                "buyWithoutMoneyButton": "Panel/Buy", "buttinImage": "Panel/Buy",
                "buySprite": "face-buy", "upgradeSprite": "face-upgrade",
                "zoneConfigurations": [{"Sprite": "picture-house", "BuyType": "Bank"}],
                "buyZoneUIConstructors": [{"Image": "Panel/Block/Icon",
                    "PriceText": "Panel/Block/Amount", "ContructorRoot": "Panel/Block"}]}}],
         "children": [
            {"name": "Level", "components": [{"type": "Text"}]},
            {"name": "Buy", "components": [{"type": "Button"}, {"type": "Image"}]},
            {"name": "Block", "children": [
                {"name": "Icon", "components": [{"type": "Image"}]},
                {"name": "Amount", "components": [{"type": "Text"}]}]}]},
        {"name": "House", "components": [
            {"type": "PlayerTriggerPoint", "fields": {"timer": 2.5, "slider": "House/Ring"}},
            {"type": "BuyZoneController", "fields": {
                "triggerPoint": "House", "buyType": "Bank", "descriton": "Keeps money",
                "name": "Bank", "textEvent": "buy_bank", "level": 1, "id": 4649061,
                "buyZoneUI": "Panel", "bilboardTarget": "House/Top",
                "priceConfiguration": "HousePrice", "enableObjects": ["Bank"],
                "disableObjects": ["House"]}}],
         "children": [{"name": "Ring", "components": [{"type": "Image"}]}, {"name": "Top"}]},
        {"name": "Bank", "active": false}]})"),
                               "scenes/zone.json");
    // The checks below dereference what was loaded, so a failed load ends the test here with the
    // loader's own message.
    ASSERT_TRUE(r.ok()) << r.error;
    auto* zone = world.scene().FindComponent<BuyZoneController>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->id, 4649061);
    EXPECT_EQ(zone->buyType, BuyType::Bank);
    ASSERT_NE(zone->priceConfiguration.get(), nullptr);
    // The whole list is compared, so the order of the price lines counts too: 12 wood first, then
    // 3 stone.
    EXPECT_EQ(
        zone->priceConfiguration->PriceConfigurations,
        (std::vector<BlockPriceConfiguration>{{ResourceType::Wood, 12}, {ResourceType::Stone, 3}}));
    // 2.5 has an exact binary form, so plain equality holds for this float.
    EXPECT_EQ(zone->triggerPoint->timer, 2.5f);
    EXPECT_EQ(zone->buyZoneUI->buyZoneUIConstructors.size(), 1u);
    // Bank is inactive in the scene, and the reference must still find it.
    EXPECT_EQ(zone->enableObjects[0]->name(), "Bank");
    // The list entry must be the very zone found above, not another instance with equal fields.
    EXPECT_EQ(world.scene().FindComponent<BuyPlaceSystem>()->buyZoneControllers[0].get(), zone);
}

// `gatherton ids --houses` finds the zones by the class and field they are
// registered with, so duplicates in a file get ids of their own.
TEST(EconomyRegistration, TheProgramsIdCommandGivesZonesUniqueIds) {
    // A and B share the id 5, while C has no fields object at all, so a rewrite has to cover both
    // a duplicate and an absent id.
    platform::Json scene = platform::Json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "BuyZoneController", "fields": {"id": 5}}]},
        {"name": "B", "components": [{"type": "BuyZoneController", "fields": {"id": 5}}]},
        {"name": "C", "components": [{"type": "BuyZoneController"}]}]})");
    // The fixed seed makes the drawn ids the same on each run.
    platform::Random random(7);
    const auto r = Corvane::IdGenerator::RewriteIds(scene, Corvane::IdGenerator::kHouseIds, random);
    ASSERT_TRUE(r.ok) << r.error;
    // All three zones are found, C included although it has no id. Two are rewritten: B as the
    // second holder of 5, and C for want of one. A came first and keeps its 5.
    EXPECT_EQ(r.found, 3);
    EXPECT_EQ(r.rewritten, 2);
    // Reads the scene after the rewrite, which changes it in place. For C this works only if the
    // rewrite also added the fields object.
    const auto idOf = [&](int i) {
        return scene["objects"][i]["components"][0]["fields"]["id"].get<int>();
    };
    EXPECT_EQ(idOf(0), 5);
    EXPECT_NE(idOf(1), 5);
    EXPECT_NE(idOf(2), idOf(1));

    // The id command knows the zones only by a class name and a field name held as text, so the
    // compiler can't notice when either is renamed in the registration. Looking both up in the
    // real registry ties the two together.
    platform::ComponentRegistry registry;
    RegisterEconomyComponents(registry);
    const platform::ClassInfo* zone =
        registry.Find(std::string(Corvane::IdGenerator::kHouseIds.componentClass));
    ASSERT_NE(zone, nullptr);
    EXPECT_NE(zone->FindField(Corvane::IdGenerator::kHouseIds.field), nullptr);
}

// Each spec gives name, id, level and price. The three cover a price of one line, one of two lines
// and one of none; they must be filled in before Start, which builds the zones from them.
struct Zones : BuyZoneWorld {
    void SetUp() override {
        specs = {{"Cheap", 1, 1, {{ResourceType::Wood, 2}}},
                 {"Dear", 2, 2, {{ResourceType::Wood, 2}, {ResourceType::Stone, 9}}},
                 {"Free", 3, 1, {}}};
        Start();
    }
};

// With 5 wood, buying Cheap for 2 leaves 3. Cheap then still counts as affordable (3 covers 2)
// although it is bought, Dear fails for its 9 stone even though its wood is covered, and Free
// passes because an empty price asks for nothing.
TEST_F(Zones, TheDriverSeesEveryZoneBoughtOrNotWithItsPriceAndWhetherItIsAffordable) {
    Give(ResourceType::Wood, 5);
    // The purchase goes the player's way: the zone's ring is filled first, then the panel's button
    // is pressed.
    FillRing(zones[0]);
    ASSERT_TRUE(panel.button->Click().clicked());
    std::string why;
    // An empty result means failure, with the reason left in why.
    const auto json = ZonesJson(engine(), why);
    ASSERT_TRUE(json) << why;
    EXPECT_EQ(*json, platform::Json::parse(R"([
        {"id": 1, "path": "Cheap", "level": 1, "bought": true,
         "price": [{"ResourceType": "Wood", "AmountResource": 2}], "affordable": true},
        {"id": 2, "path": "Dear", "level": 2, "bought": false,
         "price": [{"ResourceType": "Wood", "AmountResource": 2},
                   {"ResourceType": "Stone", "AmountResource": 9}], "affordable": false},
        {"id": 3, "path": "Free", "level": 1, "bought": false, "price": [], "affordable": true}])"));
}

} // namespace
