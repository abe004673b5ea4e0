// The driver's framework commands over a scene started by Bootstrap.

#include "app/Driver.h"
#include "app/FrameworkCommands.h"
#include "app/tests/LoadScene.h"
#include "framework/Bootstrap.h"
#include "framework/FrameworkRegistration.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"
#include "platform/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

// Runs the driver's record, state and gamedata commands against small scenes written as JSON text.
// Each test loads its scene through the fixture, builds a Driver on the same engine and registry,
// adds the framework commands, then compares the JSON replies. The framework's components are
// registered in the constructor, so Load can already create them. Members are destroyed in reverse
// order, so the engine and its preference store go before the temporary folder they were given.
struct FrameworkCommands : ::testing::Test {
    platform::test::TempDirectory dir;
    platform::ComponentRegistry registry;
    platform::Engine engine;

    FrameworkCommands() {
        Corvane::RegisterFrameworkComponents(registry);
        engine.AddService<platform::PreferenceStore>(engine.log(),
                                                     platform::PreferenceStoreSettings{dir.path()});
    }
    void Load(const char* scene) { LoadScene(registry, engine, scene); }
};

TEST_F(FrameworkCommands, RecordAndStateAnswerTheLiveRecordAndTheGameStatesByName) {
    Load(R"({"objects": [
        {"name": "Bootstrap", "components": [
            {"type": "Bootstrap"},
            {"type": "GameStateInstaller", "fields": {"useArray": true, "gameStatesOrder": ["Menu", "Game"]}},
            {"type": "PlayerDataInstaller"}]},
        {"name": "Menu", "components": [{"type": "GameStateComponent", "fields": {"id": "Menu"}}]},
        {"name": "Game", "components": [{"type": "GameStateComponent", "fields": {"id": "Game"}}]}]})");
    // One step command advances a single fixed frame of 1/60 s; no frame runs until the test sends
    // one.
    Driver driver(engine, registry, 1.f / 60.f);
    AddFrameworkCommands(driver);

    // Before the first frame Bootstrap has not started.
    EXPECT_EQ(driver.Handle(Json::parse(R"({"cmd":"state"})")),
              Json::parse(R"({"ok":true,"current":null,"last":null})"));
    // An unstarted Bootstrap is treated differently by the two commands: state still succeeds,
    // with nulls, while record is refused.
    EXPECT_EQ(driver.Handle(Json::parse(R"({"cmd":"record"})"))["ok"], false);

    // One frame is enough to start Bootstrap and go through the whole order: Menu is entered and
    // left, so it is last, and Game is current.
    driver.Handle(Json::parse(R"({"cmd":"step","frames":1})"));
    EXPECT_EQ(driver.Handle(Json::parse(R"({"cmd":"state"})")),
              Json::parse(R"({"ok":true,"current":"Game","last":"Menu"})"));

    // The edits go straight into the record Bootstrap holds, and no frame runs before the reply,
    // so the command must read the live object.
    auto* record = Corvane::Bootstrap::Instance(engine)->PlayerData();
    record->level = 3;
    record->destoyedResource = {17};
    // The map's enum key must come out as its name: {Wheat: 2} becomes {"Wheat": 2}.
    record->HelperUpgradeLevels =
        std::map<Corvane::AttackType, std::int32_t>{{Corvane::AttackType::Wheat, 2}};
    const Json reply = driver.Handle(Json::parse(R"({"cmd":"record"})"));
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    EXPECT_EQ(reply["record"], Json::parse(R"({
        "isFirstLaunch": false, "isTutorialFinish": false, "level": 3, "tutorialMessageSend": [],
        "WeaponLevel": 0, "destoyedResource": [17], "BuyPlayerSaveId": [],
        "ResourceConfigurations": null, "HelperUpgradeLevels": {"Wheat": 2},
        "paidQuests": null})"));

    // The shared references: this scene has no gameplay systems, so none is set.
    const Json data = driver.Handle(Json::parse(R"({"cmd":"gamedata"})"));
    ASSERT_EQ(data["ok"], true) << data.dump();
    EXPECT_EQ(data["gamedata"]["IsTurorialHelper"], false);
    EXPECT_EQ(data["gamedata"]["ResourceController"], false);
    // Pins the number of entries, so adding or removing a shared reference means changing this
    // count.
    EXPECT_EQ(data["gamedata"].size(), 16u);
}

TEST_F(FrameworkCommands, WithoutABootstrapBothAreRefused) {
    Load(R"({"objects": [{"name": "Empty"}]})");
    Driver driver(engine, registry, 1.f / 60.f);
    AddFrameworkCommands(driver);
    for (const char* cmd : {R"({"cmd":"record"})", R"({"cmd":"state"})", R"({"cmd":"gamedata"})"}) {
        const Json reply = driver.Handle(Json::parse(cmd));
        EXPECT_EQ(reply["ok"], false);
        EXPECT_EQ(reply["error"], "the scene has no Bootstrap");
    }
}

} // namespace
} // namespace app::test
