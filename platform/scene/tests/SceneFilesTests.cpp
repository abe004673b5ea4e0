// The scene list by index, scene replacement, and run-time copies of live objects.

#include "platform/scene/ObjectCloner.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/tests/SceneTestKit.h"

#include <gtest/gtest.h>

#include <fstream>

namespace platform::test {
namespace {

// A throw-away assets folder.
struct AssetsFolder {
    // The folder's name joins the run's random seed and the name of the running test, so two tests
    // of one run do not share a folder. Make it inside a test body: current_test_info() is null
    // when no test is running.
    AssetsFolder() {
        root = std::filesystem::temp_directory_path() /
               ("gatherton-scene-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same name can come up again in a later run, so files left by a run that broke off
        // are cleared first.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
    }
    ~AssetsFolder() { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) const {
        // Makes the parent folder as needed, which is how "config/speeds.json" can be written
        // without any setup.
        std::filesystem::create_directories((root / relative).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a loader opens it.
        std::ofstream(root / relative) << text;
    }
    std::filesystem::path root;
};

// Runs one engine through a good scene, a second that replaces it and a third that fails, so each
// step starts from the scene the step before it left.
TEST(SceneFilesList, LoadsScenesByIndexAndReplacesTheCurrentOne) {
    AssetsFolder folder;
    folder.Write("scenes/scenes.json", R"({"scenes": ["first", "second", "broken"]})");
    folder.Write(
        "scenes/first.json",
        R"({"objects": [{"name": "One", "components": [{"type": "Probe", "fields": {"tag": "one"}}]}]})");
    folder.Write(
        "scenes/second.json",
        R"({"objects": [{"name": "Two", "components": [{"type": "Probe", "fields": {"tag": "two"}}]}]})");
    // No component is registered as "Gone", so the load fails while reading object "X".
    folder.Write("scenes/broken.json",
                 R"({"objects": [{"name": "X", "components": [{"type": "Gone"}]}]})");
    folder.Write("config/speeds.json",
                 R"({"type": "Speeds", "name": "Slow", "fields": {"walk": 0.5}})");

    ComponentRegistry registry;
    RegisterTestComponents(registry);
    Engine engine;
    // Must be there before the first load: a Probe looks the journal up at Awake and notes nothing
    // when there is none.
    Journal& journal = engine.AddService<Journal>();
    SceneFiles& files = engine.AddService<SceneFiles>(registry, folder.root);
    ASSERT_TRUE(files.LoadLibraries());
    files.Install(engine);
    // The count comes from the list of names, so the broken scene is counted although it cannot
    // load.
    EXPECT_EQ(engine.sceneCount(), 3);
    EXPECT_NE(files.assets().Find<Speeds>("Slow"), nullptr);

    ASSERT_TRUE(engine.LoadSceneNow(0));
    EXPECT_EQ(engine.scene().name(), "first");
    EXPECT_NE(engine.scene().Find("One"), nullptr);

    // The next scene replaces it; the old one is torn down (teardown flag set).
    engine.RunFrame(0.02f);
    // Drops what "one" noted on waking and starting, leaving just the lines of the replacement for
    // the check below.
    journal.lines.clear();
    ASSERT_TRUE(engine.LoadSceneNow(1));
    EXPECT_EQ(engine.scene().Find("One"), nullptr);
    EXPECT_NE(engine.scene().Find("Two"), nullptr);
    // The order matters: the old scene's probe is destroyed before the new one wakes. There is no
    // "two.start", as no frame has run since the load.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"one.destroy(teardown)", "two.awake"}));
    EXPECT_EQ(engine.currentSceneIndex(), 1);

    // A broken scene: an error, and nothing of it in the scene.
    LogCapture capture(engine.log());
    EXPECT_FALSE(engine.LoadSceneNow(2));
    EXPECT_NE(files.lastLoadError().find("broken.json:1: object \"X\", component \"Gone\""),
              std::string::npos)
        << files.lastLoadError();
    EXPECT_TRUE(capture.ContainsError("scene load failed"));
    // The failed load does not bring the previous scene back either: "Two" is gone and the scene
    // is empty.
    EXPECT_EQ(engine.scene().objectCount(), 0u);

    std::string error;
    // Resolve accepts a listed name or the path of a listed file and gives its index. An unknown
    // name gives -1 and fills in the error text.
    EXPECT_EQ(files.Resolve(engine, "second", error), 1);
    EXPECT_EQ(files.Resolve(engine, (folder.root / "scenes/first.json").string(), error), 0);
    EXPECT_EQ(files.Resolve(engine, "third", error), -1);
    EXPECT_NE(error.find("no scene \"third\""), std::string::npos) << error;
}

// Asks for a scene by index from inside a frame, as a restart does.
class Reloader : public Component {
public:
    int index = 0;
    void Update() override {
        // Asks on the first Update alone; without the flag each further frame would request the
        // load again.
        if (!asked_) engine().RequestSceneLoad(index);
        asked_ = true;
    }

private:
    bool asked_ = false;
};

TEST(SceneFilesList, ASceneAskedForDuringAFrameReplacesTheOldOneAfterIt) {
    AssetsFolder folder;
    folder.Write("scenes/scenes.json", R"({"scenes": ["a", "b"]})");
    folder.Write("scenes/a.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Reloader", "fields": {"index": 1}},
        {"type": "Probe", "fields": {"tag": "a"}}]}]})");
    folder.Write(
        "scenes/b.json",
        R"({"objects": [{"name": "B", "components": [{"type": "Probe", "fields": {"tag": "b"}}]}]})");
    ComponentRegistry registry;
    RegisterTestComponents(registry);
    // The shared test kit does not know this component, so it is registered here, before the scene
    // that uses it is loaded.
    registry.Add<Reloader>("Reloader").Field("index", &Reloader::index);
    Engine engine;
    Journal& journal = engine.AddService<Journal>();
    SceneFiles& files = engine.AddService<SceneFiles>(registry, folder.root);
    ASSERT_TRUE(files.LoadLibraries());
    files.Install(engine);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    engine.RunFrame(0.02f); // Start, then Update asks for scene 1
    EXPECT_EQ(engine.currentSceneIndex(), 1);
    EXPECT_EQ(engine.scene().Find("A"), nullptr);
    EXPECT_NE(engine.scene().Find("B"), nullptr);
    // "a.start" ahead of the teardown shows that the frame went on with the old scene, and the
    // missing "b.start" that the new one has not yet had a frame.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"a.awake", "a.start", "a.destroy(teardown)", "b.awake"}));
}

TEST(SceneFilesList, RefusesNamesThatLeaveTheFolder) {
    AssetsFolder folder;
    // Each entry is the JSON array put after "scenes": a parent folder, a subfolder, "..", an
    // empty name, a duplicate and a number in place of a string.
    for (const char* bad :
         {R"(["../secret"])", R"(["a/b"])", R"([".."])", R"([""])", R"(["a", "a"])", R"([1])"}) {
        folder.Write("scenes/scenes.json", std::string(R"({"scenes": )") + bad + "}");
        SceneList list;
        EXPECT_FALSE(list.LoadFile(folder.root / "scenes/scenes.json")) << bad;
        // A refused file must leave the list empty, not half filled with the names read before the
        // bad one.
        EXPECT_EQ(list.size(), 0) << bad;
    }
}

// Builds a crate with a lid and references that point both inside and outside the tree, clones it,
// then checks the copy's state and where its references lead.
TEST(ObjectCopies, CopyALiveTreeWithInnerReferencesMappedAndOuterOnesKept) {
    ComponentRegistry registry;
    RegisterTestComponents(registry);
    Engine engine;
    Journal& journal = engine.AddService<Journal>();
    Scene& s = engine.scene();
    SceneObject& outside = s.CreateObject("Outside");
    SceneObject& original = s.CreateObject("Crate");
    original.SetLayer(4);
    original.transform().SetLocalPosition({1, 2, 3});
    SceneObject& lid = s.CreateObject("Lid", &original.transform());
    lid.SetActive(false);
    Probe& body = original.AddComponent<Probe>();
    Probe& top = lid.AddComponent<Probe>();
    original.AddComponent<Plain>().SetEnabled(false);
    body.tag = "crate";
    body.target = lid.handle(); // inside: follows the copy
    // Mixes both cases in one list: the first entry lies outside the tree, while the second is the
    // root being cloned.
    body.list = {outside.handle(), original.handle()};
    body.partner = top.handleAs<Probe>(); // inside
    top.tag = "lid";
    top.target = outside.handle(); // outside: stays
    // Forgets whatever the originals noted while they were set up, so that the last check sees the
    // copy's callbacks alone.
    journal.lines.clear();

    SceneObject& copy = CloneObject(registry, original, nullptr);
    SceneObject& copyLid = copy.transform().GetChild(0).object();
    // Original and copy are both called "Crate", so the path needs an index to tell them apart.
    EXPECT_EQ(ObjectPath(copy), "Crate[1]");
    EXPECT_EQ(copy.layer(), 4);
    EXPECT_EQ(copy.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_FALSE(copyLid.activeSelf());
    EXPECT_FALSE(copy.GetComponent<Plain>()->enabled());
    Probe& copyBody = *copy.GetComponent<Probe>();
    EXPECT_EQ(copyBody.target.get(), &copyLid);
    EXPECT_EQ(copyBody.partner.get(), copyLid.GetComponent<Probe>());
    EXPECT_EQ(copyBody.list[0].get(), &outside);
    EXPECT_EQ(copyBody.list[1].get(), &copy);
    EXPECT_EQ(copyLid.GetComponent<Probe>()->target.get(), &outside);
    // The copy wakes with its references already in place; the inactive lid sleeps.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"crate.awake target=Crate/Lid"}));
}

} // namespace
} // namespace platform::test
