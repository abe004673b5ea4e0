// The sandbox's set-up pieces in the program: the scene's layer matrix, the
// driver's reading of a stored player record, and its view of the pointers.

#include "app/Driver.h"
#include "app/GameCommands.h"
#include "app/Registration.h"
#include "app/tests/LoadScene.h"
#include "framework/PlayerData.h"
#include "framework/SaveExtension.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"
#include "platform/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

// Each test gets a fresh engine and a preference store that writes into a temporary directory.
// Member order matters: the services are references handed out by the engine, so they come after
// it, and the directory comes first so that it outlives the engine on the way down. The tests load
// a scene from inline JSON, or put a Driver on the engine, add the game commands to it and check
// its JSON replies.
struct Program : ::testing::Test {
    platform::test::TempDirectory dir;
    platform::ComponentRegistry registry;
    platform::Engine engine;
    platform::PhysicsWorld& physics = engine.AddService<platform::PhysicsWorld>();
    platform::PreferenceStore& store = engine.AddService<platform::PreferenceStore>(
        engine.log(), platform::PreferenceStoreSettings{dir.path()});

    Program() { RegisterComponents(registry); }
    void Load(const char* scene) { LoadScene(registry, engine, scene); }
};

TEST_F(Program, TheSceneSetsItsLayerPairsAndPutsTheOldMatrixBackWhenItGoes) {
    // Starts from a matrix that differs from the default, so that putting the old one back can be
    // told apart from resetting to all colliding.
    physics.SetLayerCollision(3, 4, false); // left by an earlier scene
    // The 9/10 pair leaves out "collide" and is expected to collide. The last pair names 4 before
    // 3, the reverse of the call above, so it must undo that call whichever way round the layers
    // are given.
    Load(R"({"objects": [{"name": "Physics", "components": [{"type": "LayerCollisions",
        "fields": {"pairs": [{"a": 9, "b": 0, "collide": false}, {"a": 9, "b": 10},
                             {"a": 4, "b": 3, "collide": true}]}}]}]})");
    const platform::LayerMatrix& m = physics.layerMatrix();
    EXPECT_FALSE(m.Collide(9, 0));
    EXPECT_FALSE(m.Collide(0, 9)) << "a pair is set both ways";
    EXPECT_TRUE(m.Collide(9, 10));
    EXPECT_TRUE(m.Collide(3, 4));
    EXPECT_TRUE(m.Collide(9, 1)) << "pairs not listed keep what they had";

    // Replacing the scene is what brings the old matrix back: 9/0, which the file turned off,
    // collides again, and 3/4 returns to false.
    engine.NewScene("next");
    EXPECT_TRUE(physics.layerMatrix().Collide(9, 0));
    EXPECT_FALSE(physics.layerMatrix().Collide(3, 4)) << "the matrix from before comes back";
}

TEST_F(Program, ALayerOutOfRangeInTheFileIsReportedAndTheOtherPairsStillApply) {
    // The capture has to exist before the load, because the error is logged while the scene loads.
    // LoadScene also asserts success, so a bad layer may be logged but must not fail the load.
    platform::LogCapture capture(engine.log());
    // The bad pair comes first, so 9/0 is turned off only if the component carries on after
    // reporting it.
    Load(R"({"objects": [{"name": "Physics", "components": [{"type": "LayerCollisions",
        "fields": {"pairs": [{"a": 40, "b": 0, "collide": false}, {"a": 9, "b": 0, "collide": false}]}}]}]})");
    EXPECT_TRUE(capture.ContainsError("layers 40 and 0 are not both in 0-31"));
    EXPECT_FALSE(physics.layerMatrix().Collide(9, 0));
}

TEST_F(Program, AStoredRecordIsReadAsTheGameLoadsItAndUnreadableTextIsRefused) {
    Driver driver(engine, registry, 1.f / 60.f);
    AddGameCommands(driver);

    Corvane::PlayerData record;
    record.level = 4;
    record.ResourceConfigurations = {{Corvane::ResourceType::Wood, 12}};
    // Writes through the game's own save code, so the reply below shows that the driver can read
    // that format and not one made up for the test.
    ASSERT_TRUE(Corvane::SaveExtension::Save(store, record, "saveKey"));
    const Json reply = driver.Handle({{"cmd", "storedRecord"}, {"key", "saveKey"}});
    ASSERT_TRUE(reply["ok"]) << reply.dump();
    EXPECT_EQ(reply["record"]["level"], 4);
    EXPECT_EQ(reply["record"]["ResourceConfigurations"][0]["AmountResource"], 12);
    EXPECT_EQ(reply["record"]["ResourceConfigurations"][0]["ResourceType"], "Wood");

    struct Case {
        const char* key;
        const char* text; // stored first unless null
        const char* error;
    };
    // The cases stop at three stages: no entry at all, text with characters outside the Base64
    // alphabet, and well-formed Base64 that does not hold a record.
    for (const Case& c : {Case{"missing", nullptr, "nothing stored under \"missing\""},
                          Case{"garbled", "%%% not base64 %%%", "not Base64 text"},
                          Case{"plain", "aGVsbG8=", "cannot be read"}}) {
        if (c.text) {
            ASSERT_TRUE(store.SetString(c.key, c.text));
        }
        const Json refused = driver.Handle({{"cmd", "storedRecord"}, {"key", c.key}});
        EXPECT_FALSE(refused["ok"]) << c.key;
        // A reply without "error" yields an empty string here, so the check fails with the reply
        // printed instead of throwing.
        EXPECT_NE(refused.value("error", "").find(c.error), std::string::npos)
            << c.key << ": " << refused.dump();
        if (c.text) {
            EXPECT_EQ(store.GetString(c.key), c.text) << "reading changes nothing";
        }
    }
}

TEST_F(Program, ThePointersQueryAnswersTheIconsAndArrowsOfASceneFile) {
    // The fixture adds no camera service; it goes in before the load that creates the Camera
    // component.
    engine.AddService<platform::CameraService>();
    Load(R"({"objects": [
        {"name": "Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"isMain": true}}]},
        {"name": "Player"},
        {"name": "Car", "position": [100, 0, 0]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Icon", "components": [{"type": "Image"},
                {"type": "PointerIcon", "fields": {"_image": "Canvas/Icon", "target": "Car"}}]},
            {"name": "Arrow", "components": [{"type": "Image"}, {"type": "MapArrowPointer",
                "fields": {"image": "Canvas/Arrow", "borderSize": 40, "mapPosition": "Car"}}]}]},
        {"name": "Pointers", "components": [{"type": "PointerManager", "fields": {
            "borderSize": 40, "pointerIcons": ["Canvas/Icon"], "_playerTransform": "Player",
            "_camera": "Camera", "targetInst": "Canvas"}}]}]})");
    Driver driver(engine, registry, 1.f / 60.f);
    AddGameCommands(driver);
    // Runs a frame before the query, so that the pointers have been updated once when the driver
    // reads them.
    ASSERT_TRUE(driver.Handle({{"cmd", "step"}, {"frames", 1}})["ok"]);
    const Json reply = driver.Handle({{"cmd", "pointers"}});
    ASSERT_TRUE(reply["ok"]) << reply.dump();
    ASSERT_EQ(reply["icons"].size(), 1u) << reply.dump();
    EXPECT_EQ(reply["icons"][0]["shown"], true);
    EXPECT_EQ(reply["icons"][0]["target"], "Car");
    // The car is 100 units to the right of the camera, so its icon is held at the border: 1040
    // plus the borderSize of 40 makes 1080.
    EXPECT_NEAR(reply["icons"][0]["position"][0].get<float>(), 1040.f, 0.5f) << "on the band";
    ASSERT_EQ(reply["arrows"].size(), 1u);
    EXPECT_EQ(reply["arrows"][0]["path"], "Canvas/Arrow");
    EXPECT_EQ(reply["arrows"][0]["free"], false);
    EXPECT_TRUE(reply["arrows"][0]["type"].is_null()) << "set in the file, not by the activator";
}

} // namespace
} // namespace app::test
