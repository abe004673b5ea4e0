// The items demo at work over a real store and asset folder: gathering,
// crafting, the craft button's state, a restart, and a stored inventory that
// cannot be read.

#include "snippets/items/InventoryQuery.h"
#include "snippets/items/ItemConfigs.h"
#include "snippets/items/ItemLoadingSystem.h"
#include "snippets/items/ItemsRegistration.h"
#include "snippets/items/demo/ItemCountLabel.h"
#include "snippets/items/demo/ItemsDemo.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

using namespace Snippets::Items;
using platform::test::TempDirectory;
using platform::test::WriteFile;
using Snippets::Items::Demo::ItemCountLabel;
using Snippets::Items::Demo::ItemsDemo;

namespace {

// Each RunFrame in these tests advances by this same step, so the frames do not depend on the
// speed of the machine.
constexpr float kFrame = 1.f / 60.f;

// An assets folder with the demo's three item configs under config/ItemsDemo/
// and one more elsewhere, and a data folder; both outlive the runs.
struct Folders {
    // The pickaxe lies one folder deeper than the materials, so finding three configs shows that
    // subfolders are searched. "Gem" lies beside ItemsDemo and would turn up as a fourth if the
    // resource path were not kept to.
    Folders() {
        std::filesystem::create_directories(assets.path() / "config" / "ItemsDemo" / "tools");
        WriteFile(assets.path() / "config" / "ItemsDemo" / "materials.json",
                  R"({"assets": [{"type": "ItemConfig", "name": "Stone"},
                                 {"type": "ItemConfig", "name": "Wood"}]})");
        // The cap of 1 is what the restart test leans on: adding a pickaxe to a stack of 1 leaves
        // it at 1.
        WriteFile(assets.path() / "config" / "ItemsDemo" / "tools" / "pickaxe.json",
                  R"({"type": "ItemConfig", "name": "Pickaxe",
                      "fields": {"hasMaxValue": true, "maxValue": 1}})");
        WriteFile(assets.path() / "config" / "other.json",
                  R"({"type": "ItemConfig", "name": "Gem"})");
    }
    // Two DemoRuns made one after the other over the same Folders share `data`, which is how a
    // test plays a restart.
    TempDirectory assets;
    TempDirectory data;
};

// One run of the demo: an engine over the folders, the demo with its buttons
// (and a label for the pickaxes), started.
struct DemoRun {
    // The item types are registered before LoadLibraries reads the asset files that name them. The
    // log capture begins before the services are added, so errors from loading count in
    // CountErrors too.
    explicit DemoRun(const Folders& folders) {
        RegisterItemsComponents(registry);
        engine = std::make_unique<platform::Engine>();
        log.emplace(engine->log());
        store = &engine->AddService<platform::PreferenceStore>(
            engine->log(), platform::PreferenceStoreSettings{folders.data.path()});
        files = &engine->AddService<platform::SceneFiles>(registry, folders.assets.path());
        EXPECT_TRUE(files->LoadLibraries().ok());
    }

    ItemConfig* Config(const char* name) { return files->assets().Find<ItemConfig>(name); }

    // Builds the scene by hand in place of a scene file. The root is switched off before any
    // component is added, so the demo does not start until its buttons, items and recipe are set.
    // The frames after SetActive(true) let the components start and the button and label catch up
    // before a test looks at them.
    ItemsDemo& Start() {
        auto& root = engine->scene().CreateObject("Demo");
        root.SetActive(false);
        ItemsDemo& d = root.AddComponent<ItemsDemo>();
        d.getStoneButton = Button(root, "Stone");
        d.getWoodButton = Button(root, "Wood");
        d.craftPickaxeButton = Button(root, "Craft");
        d.stone = Item(Config("Stone"), 1.f);
        d.wood = Item(Config("Wood"), 2.f);
        d.pick = Item(Config("Pickaxe"), 1.f);
        d.requiredToGetPick = {Item(Config("Stone"), 2.f), Item(Config("Wood"), 3.f)};
        // The label hangs under the root, so it too stays off until its fields are set.
        auto& labelObject = engine->scene().CreateObject("PickLabel", &root.transform());
        auto& label = labelObject.AddComponent<ItemCountLabel>();
        label.demo = d.handleAs<ItemsDemo>();
        label.item = platform::AssetRef<ItemConfig>(Config("Pickaxe"));
        labelText = &labelObject.AddComponent<platform::Text>();
        label.text = labelText->handleAs<platform::Text>();
        label.prefix = "Pickaxes: ";
        root.SetActive(true);
        engine->RunFrame(kFrame);
        engine->RunFrame(kFrame);
        demo = &d;
        return d;
    }
    platform::Handle<platform::Button> Button(platform::SceneObject& parent, const char* name) {
        auto& o = engine->scene().CreateObject(name, &parent.transform());
        return o.AddComponent<platform::Button>().handleAs<platform::Button>();
    }
    // The click's result is taken before the frame runs; the frame then lets the demo copy its new
    // answer to the craft button. The frame runs even when the click is refused.
    bool Press(const platform::Handle<platform::Button>& button) {
        const bool clicked = button->Click().clicked();
        engine->RunFrame(kFrame);
        return clicked;
    }
    // Call only after Start, which sets `demo`, and only for an id that has a stack, as the result
    // is dereferenced unchecked.
    float Count(const char* id) { return demo->inventory[id]->count; }
    std::string LabelText() const { return labelText->text; }

    // Members are destroyed in reverse order: the log capture goes before the engine whose log it
    // holds, and the registry outlives the engine and the SceneFiles service that was given it.
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Engine> engine;
    std::optional<platform::LogCapture> log;
    // Borrowed pointers: the engine owns what they point to, so they are valid only as long as it
    // lives.
    platform::PreferenceStore* store = nullptr;
    platform::SceneFiles* files = nullptr;
    ItemsDemo* demo = nullptr;
    platform::Text* labelText = nullptr;
};

TEST(ItemsDemoTest, GatheringEnablesTheCraftAndACraftTradesTheRecipeForAPickaxe) {
    Folders folders;
    DemoRun run(folders);
    ItemsDemo& demo = run.Start();
    ASSERT_TRUE(demo.isInited);
    // The configs under the resource path, each with a stack of 0; "Gem" lies elsewhere.
    ASSERT_EQ(demo.inventory.itemsToSave.size(), 3u);
    EXPECT_FALSE(run.store->HasKey(ItemsDemo::saveKey)); // nothing stored until the demo ends
    EXPECT_FALSE(demo.craftPickaxeButton->interactable);
    EXPECT_EQ(run.LabelText(), "Pickaxes: 0");

    // Stone 2 and wood 3 are needed: the button follows IsEnough after every press.
    const struct {
        // A pointer to member, so the table can name a button of the demo; `demo.*p.button` picks
        // the handle.
        platform::Handle<platform::Button> ItemsDemo::*button;
        bool craftable;
    } presses[] = {{&ItemsDemo::getStoneButton, false},
                   {&ItemsDemo::getWoodButton, false},
                   {&ItemsDemo::getStoneButton, false},
                   {&ItemsDemo::getWoodButton, true}};
    // Stone and wood after each press: 1 and 0, 1 and 2, 2 and 2, 2 and 4. The third press has the
    // stone but is still one wood short; the fourth covers both.
    for (const auto& p : presses) {
        ASSERT_TRUE(run.Press(demo.*p.button));
        EXPECT_EQ(demo.craftPickaxeButton->interactable, p.craftable);
        // Compares the button with an answer worked out afresh, so a stored answer that went stale
        // would show here.
        EXPECT_EQ(demo.craftPickaxeButton->interactable,
                  demo.inventory.IsEnough(demo.requiredToGetPick));
    }
    EXPECT_FLOAT_EQ(run.Count("Stone"), 2.f);
    EXPECT_FLOAT_EQ(run.Count("Wood"), 4.f);

    ASSERT_TRUE(run.Press(demo.craftPickaxeButton));
    // The recipe takes 2 of 2 stone and 3 of 4 wood.
    EXPECT_FLOAT_EQ(run.Count("Stone"), 0.f);
    EXPECT_FLOAT_EQ(run.Count("Wood"), 1.f);
    EXPECT_FLOAT_EQ(run.Count("Pickaxe"), 1.f);
    EXPECT_EQ(run.LabelText(), "Pickaxes: 1");
    EXPECT_FALSE(demo.craftPickaxeButton->interactable);
    EXPECT_FALSE(run.Press(demo.craftPickaxeButton)); // not interactable: no click
    EXPECT_EQ(run.log->CountErrors(), 0u);

    // The query finds the scene's single demo. Its stacks are in the order stone, wood, pickaxe,
    // which puts the pickaxe at index 2.
    const platform::Json query = InventoryJson(*run.engine);
    ASSERT_EQ(query.size(), 1u);
    EXPECT_EQ(query[0]["path"], "Demo");
    EXPECT_EQ(query[0]["ready"], true);
    EXPECT_EQ(query[0]["craftable"], false);
    EXPECT_EQ(query[0]["stacks"][2], (platform::Json{{"id", "Pickaxe"}, {"count", 1.0}}));
}

// The button follows the inventory once a frame: two clicks landing in one
// frame both find it interactable, and only the first may craft.
TEST(ItemsDemoTest, TwoCraftClicksInOneFrameCraftOnce) {
    Folders folders;
    DemoRun run(folders);
    ItemsDemo& demo = run.Start();
    // The gathering methods are called directly rather than through Press, so no frame runs in
    // between and the button still shows its old state afterwards.
    for (int i = 0; i < 3; ++i) {
        demo.GetStone(); // 3 stone: one recipe and a half
        demo.GetWood();  // 6 wood: two recipes
    }
    // This frame carries the new answer to the button; without it the clicks below would be
    // refused.
    run.engine->RunFrame(kFrame);
    ASSERT_TRUE(demo.craftPickaxeButton->interactable);
    EXPECT_TRUE(demo.craftPickaxeButton->Click().clicked());
    // The button is still interactable, so the click goes through, but CraftPickaxe finds 1 stone
    // where 2 are needed and trades nothing.
    EXPECT_TRUE(demo.craftPickaxeButton->Click().clicked()) << "the same frame";
    run.engine->RunFrame(kFrame);
    // One craft from 3 stone and 6 wood leaves 1 and 3.
    EXPECT_FLOAT_EQ(run.Count("Stone"), 1.f);
    EXPECT_FLOAT_EQ(run.Count("Wood"), 3.f);
    EXPECT_FLOAT_EQ(run.Count("Pickaxe"), 1.f);
    EXPECT_FALSE(demo.craftPickaxeButton->interactable);
    EXPECT_EQ(run.log->CountErrors(), 0u) << "no subtraction of what is not held";
}

TEST(ItemsDemoTest, TheInventoryComesBackAfterARestart) {
    Folders folders;
    {
        // The inner scope ends the first run before the second opens the same data folder; the
        // save happens as the engine is destroyed.
        DemoRun run(folders);
        ItemsDemo& demo = run.Start();
        for (int i = 0; i < 3; ++i)
            run.Press(demo.getStoneButton);
        run.Press(demo.getWoodButton);
        run.Press(demo.getWoodButton);
        // Before the craft there are 3 stone and 4 wood, after it 1 and 1. The last wood press
        // adds 2, so 1 stone, 3 wood and 1 pickaxe are stored.
        run.Press(demo.craftPickaxeButton);
        run.Press(demo.getWoodButton);
    } // the engine ends: the demo is destroyed and saves
    DemoRun again(folders);
    EXPECT_TRUE(again.store->HasKey(ItemsDemo::saveKey));
    ItemsDemo& demo = again.Start();
    EXPECT_FLOAT_EQ(again.Count("Stone"), 1.f);
    EXPECT_FLOAT_EQ(again.Count("Wood"), 3.f);
    EXPECT_FLOAT_EQ(again.Count("Pickaxe"), 1.f);
    EXPECT_EQ(again.LabelText(), "Pickaxes: 1");
    // The wood suffices but 1 stone does not, so the button's state is right from the loaded
    // stacks alone, with no press needed.
    EXPECT_FALSE(demo.craftPickaxeButton->interactable);
    // The pickaxe's cap holds for stacks read back from the store too.
    demo.inventory.Add(demo.pick);
    EXPECT_FLOAT_EQ(again.Count("Pickaxe"), 1.f);
    EXPECT_EQ(again.log->CountErrors(), 0u);
}

TEST(ItemsDemoTest, AStoredInventoryThatCannotBeReadGivesANewOneAndIsKeptAside) {
    Folders folders;
    const std::string damaged = "this is not an inventory";
    {
        // A store of its own plants the text, and its scope closes before the run opens another
        // store on the same folder.
        platform::Log log;
        platform::PreferenceStore store(log, {folders.data.path()});
        ASSERT_TRUE(store.SetString(ItemsDemo::saveKey, damaged));
    }
    {
        DemoRun run(folders);
        ItemsDemo& demo = run.Start();
        ASSERT_TRUE(demo.isInited);
        EXPECT_EQ(demo.inventory.itemsToSave.size(), 3u);
        EXPECT_FLOAT_EQ(run.Count("Stone"), 0.f);
        EXPECT_EQ(run.log->CountErrors(), 1u);
        EXPECT_TRUE(run.log->ContainsError("\"items.demo\" cannot be read"));
        EXPECT_EQ(run.store->GetString("items.demo.unreadable"), damaged);
        // One stone makes the new inventory differ from an empty one, so the count of 1 in the
        // next run proves that it was saved and read back.
        run.Press(demo.getStoneButton);
    }
    // The new inventory was saved over it; the damaged text stays where it was kept.
    DemoRun again(folders);
    again.Start();
    EXPECT_FLOAT_EQ(again.Count("Stone"), 1.f);
    EXPECT_EQ(again.store->GetString("items.demo.unreadable"), damaged);
    EXPECT_EQ(again.log->CountErrors(), 0u);
}

TEST(ItemConfigsTest, TheConfigsUnderAResourcePathAreTheLibrarysOwn) {
    Folders folders;
    DemoRun run(folders);
    // Start is not needed here: the DemoRun constructor has already loaded the libraries.
    const std::vector<ItemConfig*> found = FindItemConfigs(*run.engine, "ItemsDemo");
    ASSERT_EQ(found.size(), 3u);
    // Pointers are compared, not names: the search must return the very objects that the asset
    // library holds, not copies.
    EXPECT_EQ(found[0], run.Config("Stone"));
    EXPECT_EQ(found[1], run.Config("Wood"));
    EXPECT_EQ(found[2], run.Config("Pickaxe"));
    EXPECT_EQ(FindItemConfigs(*run.engine, "ItemsDemo/tools").size(), 1u);
    EXPECT_TRUE(FindItemConfigs(*run.engine, "Nowhere").empty());
    // An unknown folder is no error, only an empty result. This check stands before the loop,
    // whose paths do log errors.
    EXPECT_EQ(run.log->CountErrors(), 0u);
    // One path climbs out and comes back, one goes down and then climbs further up, and one is
    // absolute.
    for (const char* outside : {"../config", "ItemsDemo/../..", "/etc"}) {
        EXPECT_TRUE(FindItemConfigs(*run.engine, outside).empty()) << outside;
        EXPECT_TRUE(run.log->ContainsError("leads out of the assets folder")) << outside;
    }
}

} // namespace
