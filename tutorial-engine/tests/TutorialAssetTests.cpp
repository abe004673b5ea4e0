// Nodes and the system as designers write them in asset and scene files, and
// the sample steps played with real input.

#include "TutorialTestKit.h"

#include "tutorial-engine/SampleSteps.h"
#include "tutorial-engine/TutorialEngineRegistration.h"

#include "platform/input/Input.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

using namespace Snippets::Tutorial;
using platform::Json;
using platform::test::TempDirectory;

namespace {

// The registry comes before the library that is built from it, since members are initialised in
// order of declaration. The constructor body then registers the tutorial classes, after both exist
// and before a test can load anything.
struct Files {
    Files() { RegisterTutorialEngineComponents(registry); }

    // The document goes in twice, parsed and as its raw text, in two lists of one element each
    // that belong together by position.
    platform::LoadResult LoadAssets(const std::string& text) {
        return assets.LoadDocuments({{"config/tutorial.json", Json::parse(text)}}, {text});
    }

    platform::ComponentRegistry registry;
    platform::AssetLibrary assets{registry};
};

// One step leaves out "fields" and one gives an empty object: both spellings must load. The two
// nodes have different step counts, 2 and 1.
constexpr const char* kNodes = R"({"assets": [
    {"type": "TutorialNode", "name": "Pointer",
     "fields": {"steps": [{"type": "TestStep1"}, {"type": "TestStep2", "fields": {}}]}},
    {"type": "TutorialNode", "name": "Keys", "fields": {"steps": [{"type": "TestStep3"}]}}]})";

} // namespace

TEST(TutorialFiles, NodesHoldStepsOfTheirOwnClassesAndTheSystemRefersToNodesByName) {
    Files f;
    // The streamed message is evaluated only when the assertion fails, so the second LoadAssets
    // does not run after a good load.
    ASSERT_TRUE(f.LoadAssets(kNodes)) << f.LoadAssets(kNodes).error;
    auto* pointer = f.assets.Find<TutorialNode>("Pointer");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->Key(), "Pointer");
    ASSERT_EQ(pointer->Steps().size(), 2u);
    // The steps are held through their base class. The casts show that each one was created as the
    // class its "type" names, in the order of the file.
    EXPECT_NE(dynamic_cast<TestStep1*>(pointer->Steps()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<TestStep2*>(pointer->Steps()[1].get()), nullptr);
    EXPECT_EQ(pointer->Steps()[0]->className(), "TestStep1");

    platform::Engine engine;
    // The scene names its nodes as plain strings, which are looked up in this library. The assets
    // therefore have to be loaded before the scene.
    const platform::SceneLoader loader(f.registry, &f.assets, nullptr);
    ASSERT_TRUE(loader.Load(engine.scene(), Json::parse(R"({"objects": [{"name": "Tutorial",
        "components": [{"type": "TutorialSystem", "fields": {"nodes": ["Pointer", "Keys"]}}]}]})"),
                            "scenes/t.json"));
    auto* system = engine.scene().FindComponent<TutorialSystem>();
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->nodes.size(), 2u);
    // Pointer equality: the system refers to the very node the library holds, so a step's state
    // and events are shared with whoever else finds that asset.
    EXPECT_EQ(system->nodes[1].get(), f.assets.Find<TutorialNode>("Keys"));
}

TEST(TutorialFiles, ABadNodeOrStepIsRefusedWithAMessageNamingIt) {
    struct Case {
        const char* steps;
        const char* message;
    };
    // Each message is matched as a part of the error, so a case may give just the words that tell
    // its reason. Where the position in the list matters the message includes the index, as in
    // steps[1] for a bad second step after a good first one.
    const Case cases[] = {
        {R"([])", "field \"steps\": a tutorial node needs at least one step"},
        {R"([{"type": "NoSuchStep"}])",
         "field \"steps[0]\": \"NoSuchStep\" is not a registered step class"},
        {R"([{"type": "TutorialStep"}])", "an abstract step class"},
        {R"([{"type": "TestStep1"}, {"type": "TutorialNode"}])",
         "field \"steps[1]\": \"TutorialNode\" is not a step class"},
        {R"([{"type": "TutorialSystem"}])", "not a registered step class"},
        {R"(["TestStep1"])",
         "expected a step {\"type\": ..., \"fields\": {...}}, got \"TestStep1\""},
        {R"([{"fields": {}}])", "a step needs \"type\""},
        {R"([{"type": "TestStep1", "feilds": {}}])", "unknown key \"feilds\""},
        {R"([{"type": "TestStep1", "fields": []}])", "\"fields\" of a step must be an object"},
        {R"([{"type": "TestStep1", "fields": {"count": 1}}])", "count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // A fresh registry and library for each case, because every case uses the same asset name,
        // N.
        Files f;
        // The case's text becomes the value of "steps" and the closing braces end "fields" and the
        // asset. For the first case the document is {"type": "TutorialNode", "name": "N",
        // "fields": {"steps": []}}.
        const auto r = f.LoadAssets(
            std::string(R"({"type": "TutorialNode", "name": "N", "fields": {"steps": )") + c.steps +
            "}}");
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        // A refused node must not stay behind in the library, not even when some of its steps were
        // valid.
        EXPECT_EQ(f.assets.FindAsset("N"), nullptr);
    }
}

TEST(TutorialFiles, TheSystemRefusesAMissingNode) {
    Files f;
    ASSERT_TRUE(f.LoadAssets(kNodes));
    platform::Engine engine;
    const platform::SceneLoader loader(f.registry, &f.assets, nullptr);
    // The first entry, Pointer, resolves, so the error has to come from the null at index 1 and
    // name that index.
    const auto r = loader.Load(engine.scene(), Json::parse(R"({"objects": [{"name": "Tutorial",
        "components": [{"type": "TutorialSystem", "fields": {"nodes": ["Pointer", null]}}]}]})"),
                               "scenes/t.json");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("field \"nodes[1]\": expected a TutorialNode asset, got null"),
              std::string::npos)
        << r.error;
}

TEST(TutorialSampleSteps, EachCompletesWhileItsInputIsHeldAndOnlyThen) {
    enum class Held { Primary, Secondary, Space };
    struct Case {
        const char* type;
        Held completes;
    };
    const Case cases[] = {
        {"TestStep1", Held::Primary}, {"TestStep2", Held::Secondary}, {"TestStep3", Held::Space}};
    // Sets one input down or up. The state stays as set until the next call, so a test has to
    // release what it pressed.
    const auto feed = [](platform::Input& input, Held held, bool down) {
        switch (held) {
        case Held::Primary:
            input.SetPointerButton(platform::PointerButton::Primary, down);
            break;
        case Held::Secondary:
            input.SetPointerButton(platform::PointerButton::Secondary, down);
            break;
        case Held::Space:
            input.SetKey(platform::KeyCode::Space, down);
            break;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Declared before the world, so destroyed after it: the system still has a live step at
        // the end, and that step belongs to a node in this library.
        Files f;
        // The tested step is followed by a second one so that its completion shows as index 1.
        // Alone in its node, it would complete the node and the index would be back at 0, as if
        // nothing had happened.
        ASSERT_TRUE(f.LoadAssets(std::string(R"({"type": "TutorialNode", "name": "N", "fields":
            {"steps": [{"type": ")") +
                                 c.type + R"("}, {"type": "TestStep1"}]}})"));
        TempDirectory dir;
        Testing::World w(dir.path(), {});
        auto& input = w.engine.AddService<platform::Input>();
        w.system.nodes.emplace_back(f.assets.Find<TutorialNode>("N"));
        w.system.Begin();
        // Each of the other two inputs is held for one frame and released for one. The step is
        // polled in all four frames and must not complete.
        for (Held other : {Held::Primary, Held::Secondary, Held::Space}) {
            if (other == c.completes) continue;
            feed(input, other, true);
            w.Frame();
            feed(input, other, false);
            w.Frame();
        }
        EXPECT_EQ(w.system.stepIndex(), 0);
        feed(input, c.completes, true);
        w.Frame();
        // Exactly 1 even for TestStep1, whose follower is also a TestStep1 and whose button is
        // still down: the follower is not polled until the next frame.
        EXPECT_EQ(w.system.stepIndex(), 1);
        EXPECT_TRUE(w.log.Contains(std::string("Tutorial step ") + c.type + " begins"));
        EXPECT_TRUE(w.log.Contains(std::string("Tutorial step ") + c.type + " completed"));
    }
}
