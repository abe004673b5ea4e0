// The pointers as a scene file sets them up: every class registers with its
// field names, the systems start under Bootstrap, and the driver's answer.

#include "game/pointers/MapArrowPointer.h"
#include "game/pointers/PointerActivator.h"
#include "game/pointers/PointerManager.h"
#include "game/pointers/PointerQueries.h"
#include "game/pointers/PointersRegistration.h"

#include "game/pooling/tests/GameWorld.h"
#include "game/testing/FreshPlayerInstaller.h"

#include "framework/Bootstrap.h"
#include "framework/FrameworkRegistration.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;
using namespace game::testing;

namespace {

// The loader needs a registered class for the type names in the scene text, so a component used in
// TownCorner has to be covered here. FreshPlayerInstaller sits on the Bootstrap object there.
void RegisterAll(platform::ComponentRegistry& r) {
    Corvane::RegisterFrameworkComponents(r);
    RegisterPointersComponents(r);
    r.Add<FreshPlayerInstaller>("FreshPlayerInstaller").Base<Corvane::Installer>();
}

// Bootstrap with a Game state holding the manager and the activator; a main
// camera 10 m behind the player; a canvas with the icons' parent and two map
// arrows; a car far to the right. `extra` adds root objects.
std::string TownCorner(const std::string& extra = "") {
    // `extra` is pasted straight after the Marker object, still inside the array, so a non-empty
    // value must begin with a comma. Object fields name their target by path, and
    // "Canvas/Arrow[1]" picks the second of the two siblings called Arrow, counting from zero.
    return R"({"objects": [
        {"name": "Bootstrap", "components": [
            {"type": "Bootstrap", "fields": {"config": "GameConfig"}},
            {"type": "GameStateInstaller", "fields": {"useArray": true, "gameStatesOrder": ["Game"]}},
            {"type": "FreshPlayerInstaller"},
            {"type": "InjectionsInstaller"}]},
        {"name": "Game", "components": [{"type": "GameStateComponent", "fields": {"id": "Game"}}],
         "children": [
            {"name": "Pointers", "components": [{"type": "PointerManager", "fields": {
                "borderSize": 40, "_pointerPrefab": "Icon", "_playerTransform": "Player",
                "_camera": "Camera", "targetInst": "Canvas/Icons",
                "pointerConfigurations": [
                    {"sprite": "car-wood", "pointerType": "CarPointer_Wood"},
                    {"sprite": "box-wheat", "pointerType": "Container_Wheat"}]}}]},
            {"name": "Arrows", "components": [{"type": "PointerActivator", "fields": {
                "arrowPointers": ["Canvas/Arrow", "Canvas/Arrow[1]"],
                "pointerConfigurations": [{"sprite": "car-stone", "pointerType": "CarPointer_Stone"}]}}]}]},
        {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "fields": {"isMain": true}}]},
        {"name": "Player"},
        {"name": "Car", "position": [100, 0, 0]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Icons", "components": [{"type": "RectTransform"}]},
            {"name": "Arrow", "components": [{"type": "RectTransform"}, {"type": "Image"},
                {"type": "MapArrowPointer", "fields": {"image": "Canvas/Arrow", "borderSize": 40}}]},
            {"name": "Arrow", "components": [{"type": "RectTransform"}, {"type": "Image"},
                {"type": "MapArrowPointer", "fields": {"image": "Canvas/Arrow[1]", "borderSize": 40}}]}]},
        {"name": "Marker", "components": [{"type": "EnemyPointer"}]})" +
           extra + "]}";
}

// Members are initialised in the order they are declared, so `world` must stay above `icon`, whose
// initialiser uses it. The template is added under the name "Icon", which the scene's
// _pointerPrefab field refers to.
struct PointerScene : ::testing::Test {
    GameWorld world{RegisterAll};
    platform::TemplateRef icon = world.AddTemplate("Icon", R"({"name": "Icon",
        "components": [{"type": "RectTransform"}, {"type": "Image"},
                       {"type": "PointerIcon", "fields": {"_image": "Icon"}}]})");
    Corvane::Bootstrap* bootstrap = nullptr;

    // Puts the config asset in place before the scene loads, because Bootstrap's `config` field
    // names it, then requires the start-up to be complete after a single frame. It returns void
    // because the ASSERT macros return from the function they stand in.
    void Start(const std::string& scene) {
        ASSERT_TRUE(world.files->assets().LoadDocuments(
            {{"config.json",
              platform::Json::parse(R"({"type": "GameConfig", "name": "GameConfig"})")}}));
        const platform::SceneLoader loader(world.registry, &world.files->assets(),
                                           &world.files->templates());
        const auto r =
            loader.Load(world.scene(), platform::Json::parse(scene), "scenes/corner.json");
        ASSERT_TRUE(r.ok()) << r.error;
        world.Frames(1);
        bootstrap = Corvane::Bootstrap::Instance(*world.engine);
        ASSERT_TRUE(bootstrap && bootstrap->startupCompleted());
    }
    // `path` must name an object in the loaded scene, since the result is a reference. EXPECT is
    // used because ASSERT does not compile in a function that returns a value.
    platform::SceneObject& Find(const char* path) {
        platform::SceneObject* o = world.scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

// Guards the names that scene files rely on: a field renamed, added, dropped or moved in its
// registration fails here. EnemyPointer's empty list states that it registers no fields of its
// own.
TEST_F(PointerScene, EveryClassRegistersWithItsFieldNamesAndNothingIsLeftOpen) {
    EXPECT_TRUE(world.registry.CheckComplete().empty());
    struct Fields {
        const char* type;
        std::vector<const char*> fields;
    };
    for (const Fields& c : {
             Fields{"PointerManager",
                    {"borderSize", "spacing", "_pointerPrefab", "pointerIcons", "_playerTransform",
                     "_camera", "targetInst", "pointerConfigurations", "panels"}},
             Fields{"PointerIcon", {"_image", "_isShown", "target", "_arrow", "arrowRim"}},
             Fields{"MapArrowPointer",
                    {"image", "borderSize", "uiCamera", "mapPosition", "pointerRectTransform",
                     "isEnable"}},
             Fields{"PointerActivator", {"arrowPointers", "pointerConfigurations"}},
             Fields{"PointerConfiguration", {"sprite", "pointerType"}},
             Fields{"EnemyPointer", {}},
         }) {
        const platform::ClassInfo* info = world.registry.Find(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        std::vector<std::string> names;
        for (const auto& f : info->ownFields())
            names.push_back(f.name);
        // Whole vectors are compared, so count and order matter as well as the names.
        EXPECT_EQ(names, std::vector<std::string>(c.fields.begin(), c.fields.end())) << c.type;
    }
}

// One car gets both kinds of pointer, an icon from the manager and an arrow from the activator.
// The types differ because the two systems have separate configuration tables: CarPointer_Wood is
// in the manager's, CarPointer_Stone in the activator's.
TEST_F(PointerScene, TheSystemsStartUnderBootstrapAndACarGetsAnIconThroughGetSystem) {
    Start(TownCorner());
    auto* manager = bootstrap->GetSystem<PointerManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, PointerManager::Instance(*world.engine));
    auto* activator = bootstrap->GetSystem<PointerActivator>();
    ASSERT_NE(activator, nullptr);
    EXPECT_EQ(bootstrap->GameData()->pointerActivator.get(), activator) << "set at its OnInit";

    platform::Handle<PointerIcon> icon =
        manager->AddToList(Find("Car"), PointerType::CarPointer_Wood);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->object().transform().parent(), &Find("Canvas/Icons").transform());
    ASSERT_NE(activator->SetPointer(PointerType::CarPointer_Stone, Find("Car")), nullptr);
    world.Run(0.6f);

    const platform::Json answer = PointersJson(*world.engine);
    ASSERT_EQ(answer["icons"].size(), 1u) << answer.dump();
    const platform::Json& i = answer["icons"][0];
    EXPECT_EQ(i["type"], "CarPointer_Wood");
    EXPECT_EQ(i["shown"], true);
    // The car is 100 m to the right at camera height, far outside the view, so its icon is held at
    // the band along the right edge: 1080 - 40 = 1040 across and 1920 / 2 = 960 up.
    EXPECT_NEAR(i["position"][0].get<float>(), 1080.f - 40.f, 0.5f);
    EXPECT_NEAR(i["position"][1].get<float>(), 960.f, 0.5f);
    EXPECT_EQ(i["target"], "Car");
    EXPECT_EQ(i["picture"], "car-wood");

    // Free arrows are listed too, so both of the scene's arrows appear: the first is taken by
    // SetPointer, the second stays free, hidden and without a type.
    ASSERT_EQ(answer["arrows"].size(), 2u) << answer.dump();
    const platform::Json& taken = answer["arrows"][0];
    EXPECT_EQ(taken["path"], "Canvas/Arrow");
    EXPECT_EQ(taken["type"], "CarPointer_Stone");
    EXPECT_EQ(taken["free"], false);
    EXPECT_EQ(taken["shown"], true);
    EXPECT_EQ(taken["scaledUp"], true);
    EXPECT_EQ(taken["target"], "Car");
    EXPECT_NEAR(taken["position"][0].get<float>(), 1080.f - 40.f, 0.5f)
        << "without an interface camera the arrow's world space is pixels";
    const platform::Json& free = answer["arrows"][1];
    EXPECT_EQ(free["free"], true);
    EXPECT_TRUE(free["type"].is_null());
    EXPECT_EQ(free["shown"], false);

    // A released icon leaves the list while a frame runs, so one frame must pass before asking
    // again.
    icon->Release();
    world.Frames(1);
    EXPECT_TRUE(PointersJson(*world.engine)["icons"].empty());
}

TEST_F(PointerScene, ASecondManagerInTheSceneRemovesItselfSoTheStartUpGoesOn) {
    // Made before Start so that errors logged during the load and the first frame are counted too.
    platform::LogCapture capture(world.engine->log());
    Start(TownCorner(R"(, {"name": "MorePointers", "components": [{"type": "PointerManager"}]})"));
    EXPECT_EQ(capture.CountErrors(), 0u) << "no \"two active systems\" stop";
    EXPECT_EQ(bootstrap->GetSystem<PointerManager>(), PointerManager::Instance(*world.engine));
    EXPECT_EQ(PointerManager::Instance(*world.engine)->object().name(), "Pointers");
    // Find also checks that the object itself is still there: the manager removes its component,
    // not its object.
    EXPECT_EQ(Find("MorePointers").GetComponent<PointerManager>(), nullptr);
}

} // namespace
