// The developer's shortcuts on a town block: every zone opened without
// payment, every one-time resource recorded as broken, the resource hack.

#include "game/debug/DebugButton.h"
#include "game/debug/Hack.h"

#include "game/economy/tests/BuyZoneField.h"
#include "game/resources/ResourceDeSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;
using namespace game::testing;

namespace {

// GoogleTest fixture on top of BuyZoneField: Build() fills in specs and hooks, then starts the
// game, so a test sees zones and resources that already exist.
struct Shortcuts : BuyZoneField, ::testing::Test {
    Hack* hack = nullptr;
    // Handles rather than pointers, so a test can ask after a frame whether each component is gone
    // without touching freed memory.
    std::vector<platform::Handle<ResourceDeSpawner>> resources;
    int announced = 0;

    // Zones 11 and 12 priced, 13 an upgrade that the zone list leaves out;
    // one-time resources 7 (live), 8 (under a switched-off group, never woken)
    // and 9, whose id the record already holds.
    void Build() {
        specs = {{"First", 11, 1, {{ResourceType::Wood, 50}}, "first_event"},
                 {"Second", 12, 1, {{ResourceType::Stone, 5}}},
                 {"Upgrade", 13, 2, {{ResourceType::Money, 9}}}};
        // The hook runs for each zone as it is built. Zone 13 comes last in specs, so the entry
        // dropped from the back of the list is its own, and OpenAll has to initialise that zone
        // itself.
        onZoneBuilt = [this](Zone& z) {
            if (z.controller->id == 13) buyPlace->buyZoneControllers.pop_back();
        };
        startRecord->destoyedResource = {9};
        onGameBuilt = [this](platform::SceneObject&) {
            auto& scene = engine().scene();
            auto& hidden = scene.CreateObject("Hidden");
            // Switched off before Rock8 is created beneath it, so that component never wakes and
            // DestroyAllResource has to raise its ResourceDestroyed directly.
            hidden.SetActive(false);
            for (std::int32_t id : {7, 8, 9}) {
                auto& o = scene.CreateObject("Rock" + std::to_string(id),
                                             id == 8 ? &hidden.transform() : nullptr);
                auto& d = o.AddComponent<ResourceDeSpawner>();
                d.ids = id;
                // One counter serves all three resources, so a going announced twice would show as
                // a total above 3.
                d.ResourceDestroyed.Subscribe([this](ResourceDeSpawner&) { ++announced; });
                resources.push_back(d.handleAs<ResourceDeSpawner>());
            }
            hack = &scene.CreateObject("Hack").AddComponent<Hack>();
        };
        // Specs, record and hooks must be in place before this call, which builds the game from
        // them.
        Start();
        Frames(1);
    }
};

TEST_F(Shortcuts, OpenAllCompletesAndRecordsEveryZoneWithoutPaymentOrEvents) {
    Build();
    // Call count, save count and level are taken after Build(), so whatever the start itself did
    // is left out of the comparison.
    const std::uint64_t calls = sdk().callCount();
    const std::size_t saves = saved.size();
    const int level = record().level;
    EXPECT_EQ(hack->OpenAll(), 3u);
    std::vector<std::int32_t> ids = bought();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{11, 12, 13})) << "the unlisted upgrade too";
    for (const Zone& z : zones) {
        EXPECT_TRUE(z.house->activeSelf()) << z.controller->id;
        EXPECT_FALSE(z.controller->object().activeSelf()) << z.controller->id;
    }
    // No wood was ever given, so the 50 that zone 11 costs was neither checked nor taken.
    EXPECT_EQ(Count(ResourceType::Wood), 0);
    EXPECT_EQ(record().level, level) << "no level change";
    EXPECT_EQ(Calls(calls), std::vector<std::string>{}) << "no analytics";
    // BuyHack saves after each id, so the saved list grows with every zone; only the last save is
    // sure to hold all three.
    ASSERT_GT(saved.size(), saves);
    EXPECT_EQ(saved.back().BuyPlayerSaveId->size(), 3u) << "the last save holds every zone";

    // The result counts the zones found, not those newly bought, so it is 3 again; BuyHack sees
    // each id recorded and only switches the objects.
    EXPECT_EQ(hack->OpenAll(), 3u);
    EXPECT_EQ(bought().size(), 3u) << "a second run records nothing twice";
}

TEST_F(Shortcuts, DestroyAllResourceRecordsEveryOneTimeResourceOnceAndSavesOnce) {
    Build();
    const std::size_t saves = saved.size();
    EXPECT_EQ(hack->DestroyAllResource(), 3u);
    EXPECT_EQ(saved.size(), saves + 1);
    std::vector<std::int32_t> ids = record().destoyedResource;
    std::sort(ids.begin(), ids.end());
    // The record began with 9; the search before each push skips it, and only 7 and 8 are added.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{7, 8, 9})) << "the never-woken one too, 9 once";
    EXPECT_EQ(saved.back().destoyedResource.size(), 3u);
    // Scene destruction takes effect at the end of the frame, so the handles are tested only after
    // one has run.
    Frames(1);
    for (const auto& r : resources)
        EXPECT_FALSE(r) << "removed at the end of the frame";
    // 7 and 9 are announced by their own OnDestroy, 8 by the direct Invoke in DestroyAllResource.
    EXPECT_EQ(announced, 3) << "each going announced once, to the locks";
    EXPECT_EQ(saved.size(), saves + 1) << "the removals found their ids recorded";
    // Nothing is left to find. The save count is checked before this call because
    // DestroyAllResource saves even when it finds nothing.
    EXPECT_EQ(hack->DestroyAllResource(), 0u);
}

TEST_F(Shortcuts, TheButtonsRunTheirActionsAndTheResourceHackAddsAHundredOfEach) {
    Build();
    auto& o = engine().scene().CreateObject("Buttons");
    o.SetActive(false); // the fields are set before it wakes, as a scene file sets them
    auto& b = o.AddComponent<platform::Button>();
    auto& control = o.AddComponent<DebugButton>();
    control.button = b.handleAs<platform::Button>();
    control.counters = counters->handleAs<ResourceController>();
    control.action = DebugAction::AddResources;
    o.SetActive(true);
    // A starting amount other than zero shows that the action adds: 5 + 100 = 105, where setting
    // the counter would give 100.
    Give(ResourceType::Wood, 5);
    ASSERT_TRUE(b.Click().clicked());
    for (ResourceType t : {ResourceType::Money, ResourceType::Stone, ResourceType::Wheat})
        EXPECT_EQ(Count(t), 100);
    EXPECT_EQ(Count(ResourceType::Wood), 105);

    control.action = DebugAction::OpenAll;
    EXPECT_FALSE(control.Press()) << "no Hack set";
    control.hack = hack->handleAs<Hack>();
    ASSERT_TRUE(b.Click().clicked());
    EXPECT_EQ(bought().size(), 3u);
    // Run through the engine, without the button. The ids are recorded before the objects go, so
    // no frame is needed before counting them.
    EXPECT_TRUE(RunDebugAction(engine(), DebugAction::DestroyAllResource));
    EXPECT_EQ(record().destoyedResource.size(), 3u);
}

} // namespace
