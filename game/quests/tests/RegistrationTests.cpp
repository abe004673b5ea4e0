// The quest kinds, the quest flow with its panel, the guiding arrow and a
// tutorial zone written in asset and scene files as a town lays them out, and
// the driver's read-outs of them.

#include "game/economy/tests/EconomyRegistry.h"
#include "game/guidance/ArrowQuery.h"
#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialRegistration.h"
#include "game/guidance/TutorialZone.h"
#include "game/pooling/tests/GameWorld.h"
#include "game/quests/DestroyResourceQuest.h"
#include "game/quests/HoldResourceQuest.h"
#include "game/quests/OpenAllHouseQuest.h"
#include "game/quests/OpenNewBuilding.h"
#include "game/quests/QuestQuery.h"
#include "game/quests/QuestStateMachine.h"
#include "game/quests/QuestsRegistration.h"
#include "game/resources/ResourceDamageable.h"

#include "platform/anim/AnimRegistration.h"
#include "platform/scene/SceneLoader.h"

using namespace game;
using namespace game::testing;

namespace {

// Loads quest assets and a small town scene from JSON text and checks that the fields, the
// references between objects and the driver's read-outs come out as written. The function below
// tells a world's registry which component types exist, and both tests pass it to GameWorld. The
// first test then loads the quests into the asset library, loads the scene through a loader
// sharing that registry and library, and inspects the result. The second loads nothing, to see
// what the read-outs give when there is nothing to read.
void RegisterQuestScene(platform::ComponentRegistry& r) {
    platform::RegisterAnimComponents(r);
    RegisterEconomyScene(r);
    RegisterTutorialComponents(r);
    RegisterQuestsComponents(r);
}

// The type picks the quest class and the name is the key the library finds it by. Resource kinds
// are written by name. OpenAllHouseQuest takes its icon from "sprite", while the other kinds here
// use "questSprite"; a quest may also leave fields out, as MineStone and ReapWheat do.
constexpr const char* kQuests = R"({"assets": [
    {"type": "DestroyResourceQuest", "name": "ClearFirstArea",
     "fields": {"AddResource": "Money", "AddResourceAmount": 20, "questSprite": "quest-axe"}},
    {"type": "MoneyResourceQuest", "name": "EarnMoney",
     "fields": {"AddResource": "Wood", "AddResourceAmount": 5, "questSprite": "quest-coin"}},
    {"type": "StoneResourceQuest", "name": "MineStone", "fields": {"questSprite": "quest-pick"}},
    {"type": "WheatResourceQuest", "name": "ReapWheat", "fields": {"questSprite": "quest-sickle"}},
    {"type": "OpenNewBuilding", "name": "BuildHouses",
     "fields": {"AddResource": "Stone", "AddResourceAmount": 3, "questSprite": "quest-house"}},
    {"type": "OpenAllHouseQuest", "name": "BuildCity",
     "fields": {"AddResource": "Money", "AddResourceAmount": 100, "sprite": "quest-city",
                "needHouse": 6}}]})";

// References are written as paths from the top of the scene, such as "HUD/QuestPanel/Title".
// Quests points into HUD, which comes later in the text, and at a panel that starts inactive, so
// loading has to resolve both. Renaming or moving an object here means changing each path that
// leads through it, and the names and paths the test expects.
constexpr const char* kScene = R"({"objects": [
    {"name": "Player", "position": [1, 0, 2]},
    {"name": "Tree", "position": [4, 0, 4], "components": [{"type": "ResourceDamageable"}]},
    {"name": "Game", "components": [{"type": "GameStateComponent", "fields": {"id": "Game"}}],
     "children": [
        {"name": "Routines", "components": [{"type": "CoroutineControllerSystem"}]},
        {"name": "Quests", "components": [{"type": "QuestStateMachine", "fields": {
            "questUI": {"Description": "HUD/QuestPanel/Title",
                        "Progress": "HUD/QuestPanel/Progress",
                        "Image": "HUD/QuestPanel/Icon", "Slider": "HUD/QuestPanel/Bar",
                        "QuestPanel": "HUD/QuestPanel"},
            "questUIAnimationConfiguration": {"StartPosition": "HUD/QuestFrom",
                                              "EndPosition": "HUD/QuestTo",
                                              "StartScale": [0.2, 0.2, 0.2]}}}]}]},
    {"name": "HUD", "children": [
        {"name": "QuestFrom", "position": [640, -120, 0]},
        {"name": "QuestTo", "position": [640, 620, 0]},
        {"name": "QuestPanel", "active": false, "children": [
            {"name": "Title", "components": [{"type": "Text"}]},
            {"name": "Progress", "components": [{"type": "Text"}]},
            {"name": "Icon", "components": [{"type": "Image"}]},
            {"name": "Bar", "components": [{"type": "Image", "fields": {
                "type": "Filled", "fillAmount": 0}}]}]}]},
    {"name": "GuideArrow", "components": [{"type": "TutorialArrow", "fields": {
        "forwardSetting": 1.5, "upSetting": 2.5, "car": "Player",
        "arrow": "GuideArrow/Model", "indificationDistance": 3}}],
     "children": [{"name": "Model"}]},
    {"name": "FirstArea", "components": [{"type": "TutorialZone", "fields": {
        "resourceDamageables": ["Tree"], "imageSlider": "FirstArea/Marker"}}],
     "children": [{"name": "Marker", "components": [{"type": "Image", "fields": {
        "type": "Filled", "fillAmount": 0}}]}]}]})";

TEST(QuestRegistration, TheQuestsThePanelTheArrowAndAZoneLoadFromFilesAsATownLaysThemOut) {
    // The world is built with the registration function, so the types named in both texts are
    // known before anything is parsed.
    GameWorld world{RegisterQuestScene};
    EXPECT_TRUE(world.registry.CheckComplete().empty());
    // The document is passed as a name with its parsed content, so "quests.json" needs no file on
    // disk.
    const auto assets =
        world.files->assets().LoadDocuments({{"quests.json", platform::Json::parse(kQuests)}});
    // Loading problems come back as a result with an error text. The test stops here and prints
    // it, since the later lookups would only fail with less to go on.
    ASSERT_TRUE(assets.ok()) << assets.error;
    // The loader borrows the world's own registry, assets and templates, so the scene is read with
    // the same types and library as the quests.
    const platform::SceneLoader loader(world.registry, &world.files->assets(),
                                       &world.files->templates());
    const auto r = loader.Load(world.scene(), platform::Json::parse(kScene), "scenes/town.json");
    ASSERT_TRUE(r.ok()) << r.error;

    const auto& library = world.files->assets();
    // Lookup goes by class and name together and gives a pointer, which has to be checked for null
    // before its fields are read.
    const auto* money = library.Find<MoneyResourceQuest>("EarnMoney");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->AddResource, Corvane::ResourceType::Wood);
    EXPECT_EQ(money->AddResourceAmount, 5);
    EXPECT_EQ(money->GetImage(), "quest-coin");
    const auto* city = library.Find<OpenAllHouseQuest>("BuildCity");
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->needHouse, 6);
    // GetImage answers with "sprite" for this kind, where EarnMoney above answered with
    // "questSprite".
    EXPECT_EQ(city->GetImage(), "quest-city");
    EXPECT_NE(library.Find<DestroyResourceQuest>("ClearFirstArea"), nullptr);
    EXPECT_NE(library.Find<OpenNewBuilding>("BuildHouses"), nullptr);
    EXPECT_NE(library.Find<WheatResourceQuest>("ReapWheat"), nullptr);

    const auto* flow = world.scene().FindComponent<QuestStateMachine>();
    ASSERT_NE(flow, nullptr);
    // Following the handle to a name shows that the path led to the right object, even though the
    // panel is inactive.
    EXPECT_EQ(flow->questUI.QuestPanel->name(), "QuestPanel");
    EXPECT_EQ(flow->questUIAnimationConfiguration.EndPosition->name(), "QuestTo");
    EXPECT_EQ(flow->questUIAnimationConfiguration.StartScale, platform::Vec3(0.2f));
    const auto* zone = world.scene().FindComponent<TutorialZone>();
    ASSERT_NE(zone, nullptr);
    // The size is asserted first because the next check indexes the list. The scene lists the
    // object "Tree", and the zone ends up holding the ResourceDamageable on it.
    ASSERT_EQ(zone->ResourceDamageables().size(), 1u);
    EXPECT_EQ(zone->ResourceDamageables()[0]->object().name(), "Tree");

    // Before a quest is given, the read-out still has its full shape: null for the quest and the
    // waiting one, empty texts and a fill of 0. Comparing whole documents also catches a key that
    // is added or dropped.
    EXPECT_EQ(QuestJson(*world.engine),
              platform::Json::parse(R"({"path": "Game/Quests", "state": "idle", "quest": null,
                  "waiting": null, "shown": false, "message": "", "progress": "",
                  "fill": 0.0})"));
    TutorialArrow* arrow = TutorialArrow::Instance(*world.engine);
    ASSERT_NE(arrow, nullptr);
    // Without a target the arrow is reported as not shown and its target as null, not as a zero
    // position.
    EXPECT_EQ(ArrowJson(*world.engine),
              platform::Json::parse(
                  R"({"path": "GuideArrow", "shown": false, "hiddenNear": false, "target": null,
                  "onTarget": false})"));
    // From the player at (1, 0, 2) the offset is (2, 1, 0), so the distance is the root of 5,
    // about 2.24. That is under the indificationDistance of 3 set in the scene, and onTarget is
    // expected at once, with no frame run in between.
    arrow->SetTarget(platform::Vec3(3.f, 1.f, 2.f)); // 2.24 m from the player
    EXPECT_EQ(ArrowJson(*world.engine),
              platform::Json::parse(R"({"path": "GuideArrow", "shown": true, "hiddenNear": false,
                  "target": [3.0, 1.0, 2.0], "onTarget": true})"));
}

// The types are registered but no scene is loaded, so the queries find no component. They must
// answer with JSON null, which a reader can tell apart from the idle read-out above.
TEST(QuestRegistration, TheReadOutsAreNullInASceneWithoutTheirComponents) {
    GameWorld world{RegisterQuestScene};
    EXPECT_TRUE(QuestJson(*world.engine).is_null());
    EXPECT_TRUE(ArrowJson(*world.engine).is_null());
}

} // namespace
