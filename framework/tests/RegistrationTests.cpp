/*
 * Reads each framework component's fields from JSON through the component registry and writes them
 * back, expecting the same data to come out. The registry supplies the class by name, and its
 * tables drive both directions. A shared field context turns names in the JSON into live things:
 * object paths go to a resolver over the scene, asset names to a small in-memory source. The
 * objects and assets therefore have to exist before fields naming them are read. The last part
 * looks up single fields by name, through the same tables.
 */
#include "framework/FrameworkRegistration.h"
#include "framework/GameStateInstaller.h"
#include "framework/IInjectable.h"
#include "framework/ReflectionExtensions.h"

#include "platform/camera/Camera.h"

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectPath.h"

#include <gtest/gtest.h>

#include <map>

using namespace Corvane;
using platform::Json;

namespace {

struct Assets : platform::AssetSource {
    // The map's pointers are borrowed, so what they point to must outlive this source. An unknown
    // name gives null and adds no entry.
    platform::Asset* FindAsset(std::string_view name) const override {
        const auto it = byName.find(std::string(name));
        return it == byName.end() ? nullptr : it->second;
    }
    std::map<std::string, platform::Asset*> byName;
};

TEST(Registration, EveryFrameworkComponentsFieldsRoundTripByTheirNames) {
    platform::ComponentRegistry registry;
    RegisterFrameworkComponents(registry);
    EXPECT_TRUE(registry.CheckComplete().empty());

    platform::Engine engine;
    auto& scene = engine.scene();
    // The cases below refer to "Panel", "Hud" and "Cam" by path, so these names have to match the
    // strings in the JSON.
    scene.CreateObject("Panel");
    scene.CreateObject("Hud");
    auto& cam = scene.CreateObject("Cam");
    cam.SetActive(false); // a camera needs the camera service once live
    cam.AddComponent<platform::Camera>();
    GameConfig config;
    config.SetAssetName("Game Config");
    Assets assets;
    assets.byName["Game Config"] = &config;
    platform::ScenePathResolver resolver(scene);
    platform::FieldContext ctx;
    ctx.registry = &registry;
    ctx.objects = &resolver;
    ctx.assets = &assets;

    // Each entry sets the fields to be checked, and "{}" stands for a class expected to write no
    // fields at all. The null in additionalInjections checks that an empty reference keeps its
    // place in the list instead of being dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"Bootstrap", R"({"config": "Game Config"})"},
        {"GameStateComponent",
         R"({"id": "Pause", "useAdditionalStates": true, "additionalStatesInTheBegining": ["Game"],
             "additionalStatesInTheEnd": ["Menu", "HelperUpgrade"], "systemNames": ["A", "B"]})"},
        {"GameStateInstaller",
         R"({"useArray": true, "firstGameState": "Menu", "gameStatesOrder": ["Loading", "Game"]})"},
        {"InjectionsInstaller", R"({"additionalInjections": ["Game Config", null]})"},
        {"CameraInstaller",
         R"({"scaleFOV": true, "allCameras": false, "clampAspectRatio": true, "cameras": ["Cam"],
             "targetResolution": [1080, 1920], "screenRatioClamp": [0.25, 0.75]})"},
        {"UIScreen",
         R"({"shouldOpenWithState": true, "getScreenFromChild": false, "screen": "Panel",
             "statesToOpenWith": ["Game", "Pause"], "elementsToHideOnOpen": ["Hud"],
             "elementsToShowOnHide": ["Hud", "Panel"]})"},
        {"Screenshoter",
         R"({"screenshotKey": "F12", "targetResolutions": [[1080, 1920], [2048, 2732]],
             "screenTypes": ["png", "jpeg"], "path": "shots"})"},
        {"PlayerDataInstaller", "{}"},
        {"UIManager", "{}"},
        {"DataInitializer", "{}"},
        {"CoroutineControllerSystem", "{}"},
        {"CollisionListener", "{}"},
        {"DatasDrawer", "{}"},
        {"IdGenerator", "{}"},
    };
    for (const auto& [name, fields] : cases) {
        const platform::ClassInfo* info = registry.Find(name);
        ASSERT_NE(info, nullptr) << name;
        auto& holder = scene.CreateObject(std::string("holder ") + name);
        holder.SetActive(false); // fields only: nothing wakes
        platform::Component& c = info->Create(holder);
        const Json in = Json::parse(fields);
        ASSERT_TRUE(info->ReadFields(c, in, ctx)) << name << ": " << ctx.error();
        const Json out = info->WriteFields(c, ctx);
        // Both sides go through text first, so the comparison is between values as a file would
        // hold them. An extra field in the output fails here just as a missing one does.
        EXPECT_EQ(Json::parse(out.dump()), Json::parse(in.dump())) << name << "\n" << out.dump();
    }

    // Fields by name through the registry's tables, inherited ones included.
    auto& installerHolder = scene.CreateObject("installer");
    auto& installer = installerHolder.AddComponent<GameStateInstaller>();
    installer.firstGameState = GameStateID::Pause;
    EXPECT_NE(ReflectionExtensions::GetFieldRecursive(registry, typeid(GameStateInstaller),
                                                      "firstGameState"),
              nullptr);
    // A name that is not in the tables gives null here, and an empty optional from FetchField
    // below, rather than an error.
    EXPECT_EQ(ReflectionExtensions::GetFieldRecursive(registry, typeid(GameStateInstaller), "fsm"),
              nullptr);
    EXPECT_EQ(ReflectionExtensions::FetchField(registry, installer, "firstGameState", ctx),
              "Pause");
    EXPECT_FALSE(ReflectionExtensions::FetchField(registry, installer, "nothing", ctx).has_value());

    // Records and assets by name.
    EXPECT_NE(registry.Find("ResourceConfiguration"), nullptr);
    EXPECT_NE(registry.Find("GameConfig"), nullptr);
}

} // namespace
