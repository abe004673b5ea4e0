// The tutorial engine in the program: its classes are registered for scene and
// asset files, and the driver reports where the tutorial stands.

#include "app/Driver.h"
#include "app/GameOptions.h"
#include "app/Registration.h"
#include "app/TutorialCommands.h"
#include "framework/PlayerData.h"
#include "framework/SaveExtension.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "tutorial-engine/TutorialNode.h"
#include "tutorial-engine/TutorialSystem.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

// Plays a two-node tutorial from start to finish through the driver's JSON commands, asking for
// the tutorial's state after each stage. The stages build on each other, so their order matters.
TEST(TutorialProgram, TheDriverReportsTheNodeTheStepAndWhatIsComplete) {
    platform::test::TempDirectory dir;
    platform::ComponentRegistry registry;
    RegisterComponents(registry);
    platform::AssetLibrary assets(registry);
    const std::string nodes = R"({"assets": [
        {"type": "TutorialNode", "name": "Tap", "fields": {"steps": [{"type": "TestStep1"}]}},
        {"type": "TutorialNode", "name": "Keys", "fields": {"steps": [{"type": "TestStep3"}]}}]})";
    ASSERT_TRUE(assets.LoadDocuments({{"config/tutorial.json", Json::parse(nodes)}}, {nodes}));
    platform::Engine engine;
    AddEngineServices(engine, dir.path());
    // The loader is given the asset library because the scene names its nodes only as "Tap" and
    // "Keys"; the assets must therefore be loaded before the scene.
    const platform::SceneLoader loader(registry, &assets, nullptr);
    ASSERT_TRUE(loader.Load(engine.scene(), Json::parse(R"({"objects": [{"name": "Tutorial",
        "components": [{"type": "TutorialSystem", "fields": {"nodes": ["Tap", "Keys"]}}]}]})"),
                            "scenes/test.json"));
    Driver driver(engine, registry, 1.f / 60.f);
    AddTutorialCommands(driver);
    // Each call sends the command again and parses a new reply, so no state is carried over from
    // an earlier answer.
    const auto ask = [&] { return Json::parse(driver.HandleLine(R"({"cmd":"tutorial"})")); };

    // Loading the scene does not start the tutorial: node and step stay null until Begin is
    // called.
    EXPECT_EQ(ask(), Json::parse(R"({"ok": true, "begun": false, "node": null, "stepIndex": 0,
        "step": null, "completed": [], "finished": false})"));

    engine.scene().FindComponent<Snippets::Tutorial::TutorialSystem>()->Begin();
    EXPECT_EQ(ask(), Json::parse(R"({"ok": true, "begun": true, "node": "Tap", "stepIndex": 0,
        "step": "TestStep1", "completed": [], "finished": false})"));

    // The pointer command only sets the input; the frame run by the next command lets the step see
    // it.
    driver.HandleLine(R"({"cmd":"pointer","button":0,"down":true})");
    driver.HandleLine(R"({"cmd":"step","frames":1})");
    // Tap has a single step, so completing it completes the node, and the same frame moves on to
    // Keys with the index back at 0.
    EXPECT_EQ(ask(), Json::parse(R"({"ok": true, "begun": true, "node": "Keys", "stepIndex": 0,
        "step": "TestStep3", "completed": ["Tap"], "finished": false})"));

    driver.HandleLine(R"({"cmd":"key","key":"space","down":true})");
    driver.HandleLine(R"({"cmd":"step","frames":2})");
    // After the last node the report still names Keys at index 0; the null step and the finished
    // flag are what tell the end from a running node.
    EXPECT_EQ(ask(), Json::parse(R"({"ok": true, "begun": true, "node": "Keys", "stepIndex": 0,
        "step": null, "completed": ["Tap", "Keys"], "finished": true})"));
    // The stored value is itself JSON text and is compared as a string, so spacing and the order
    // of completion count.
    const Json stored =
        Json::parse(driver.HandleLine(R"({"cmd":"pref","key":"TutorialDataController"})"));
    EXPECT_EQ(stored["value"], R"({"CompletedNodes":["Tap","Keys"]})");

    engine.scene().Destroy(*engine.scene().Find("Tutorial"));
    driver.HandleLine(R"({"cmd":"step","frames":1})");
    // A failed query still answers with parseable JSON, with ok false and the reason in error.
    const Json none = ask();
    EXPECT_FALSE(none["ok"]);
    EXPECT_EQ(none["error"], "the scene has no live TutorialSystem");
}

} // namespace
} // namespace app::test

namespace app::test {
namespace {

// A step that pays its bonus as the game does: the player record, saved whole
// through the framework's SaveExtension, when it completes.
class PayingStep : public Snippets::Tutorial::TutorialStep {
public:
    // Not owned, and OnComplete dereferences it without a check, so it must be set before the step
    // can complete.
    Corvane::PlayerData* record = nullptr;
    // Completes on the first update without waiting for input, so one frame is enough to finish
    // the node.
    void OnUpdate() override { Complete(); }

protected:
    void OnBegin() override {}
    void OnComplete() override {
        // The level is raised before the save, so the stored record already holds the bonus.
        record->level += 1;
        (void)Corvane::SaveExtension::Save(*system->store(), *record, "saveKey");
    }
};

TEST(TutorialProgram, APlayerRecordSavedByACompletingStepIsCommittedWithItsNode) {
    platform::test::TempDirectory dir;
    platform::Engine engine;
    AddEngineServices(engine, dir.path());
    // The store comes from the engine's services, so AddEngineServices must have run first.
    auto& store = *engine.GetService<platform::PreferenceStore>();
    Corvane::PlayerData record;
    auto node = std::make_shared<Snippets::Tutorial::TutorialNode>();
    // This name is what ends up in the CompletedNodes list checked at the end.
    node->SetAssetName("Pay");
    auto step = std::make_shared<PayingStep>();
    step->record = &record;
    node->steps = {step};
    auto& system =
        engine.scene().CreateObject("Tutorial").AddComponent<Snippets::Tutorial::TutorialSystem>();
    // The system gets the raw pointer, while the local shared_ptr keeps the node alive during the
    // frame.
    system.nodes.emplace_back(node.get());
    system.Begin();

    // Inside the poll, the save has joined the poll's transaction: nothing is
    // committed yet, and the node's key and the record commit together after it.
    bool insideTransaction = false;
    system.OnStepComplete.Subscribe([&](Snippets::Tutorial::TutorialStep&) {
        // An open transaction alone would not show that the save joined it, so the flag also needs
        // something to have been written.
        insideTransaction = store.transactionDepth() > 0 && store.transactionWritten();
    });
    engine.RunFrame(1.f / 60.f);
    EXPECT_TRUE(insideTransaction);
    EXPECT_EQ(store.transactionDepth(), 0);
    platform::Log log;
    // A second store opened on the same directory shows what reached the disk, not what the first
    // store holds in memory.
    platform::PreferenceStore reopened(log, platform::PreferenceStoreSettings{dir.path()});
    // The fallback is a default record, whose level is one lower than the 2 expected, so a missing
    // save would fail here.
    EXPECT_EQ(Corvane::SaveExtension::Load(reopened, log, "saveKey", Corvane::PlayerData()).level,
              2);
    EXPECT_EQ(reopened.GetString("TutorialDataController"), R"({"CompletedNodes":["Pay"]})");
}

} // namespace
} // namespace app::test
