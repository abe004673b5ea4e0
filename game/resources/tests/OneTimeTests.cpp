// One-time resources (their ids in the player record) and the locks that open
// when their resources are gone.

#include "ResourceRules.h"

#include "platform/core/Scene.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

// Starts a game with one-time trees and checks what the player record keeps of them and when a
// locker opens. Start stores a build step that places the trees, their de-spawners and, if asked,
// a locker with its bridge, then starts the game and runs one more frame. Tests break trees
// through stands, whose order matches the ids passed in, and read the result from the record, the
// save count and the event count. Ids already in the record when Start is called make their trees
// disappear at once. Tests that start repeatedly must clear stands, tear down the scene and
// replace the record first.
struct OneTime : ResourceRules {
    struct Stand {
        // The two pointers may be followed only while the tree exists. The handle beside them can
        // still be asked afterwards, and turns false once the object is gone.
        ResourceDamageable* tree = nullptr;
        ResourceDeSpawner* despawner = nullptr;
        platform::Handle<platform::SceneObject> object;
    };
    // Built with the scene, so that the de-spawn system finds them at start.
    std::vector<Stand> stands;
    ResourceLocker* locker = nullptr;
    platform::Handle<platform::SceneObject> lockerObject;
    platform::SceneObject* bridge = nullptr;
    int despawnEvents = 0;

    // One-time trees with these ids; with `lock`, a locker waiting for all of
    // them keeps a bridge hidden.
    void Start(std::vector<std::int32_t> ids, bool lock, bool respawning = false) {
        // The parameters are captured by value, because the function is kept in a member and must
        // not refer to the arguments of a call that has returned.
        build = [=, this](platform::SceneObject&) {
            for (std::size_t i = 0; i < ids.size(); ++i) {
                ResourceDamageable& tree =
                    Tree(10.f, {}, Vec3(static_cast<float>(3 * i), 0.f, 4.f));
                // Tree returns an active object. Switching it off while the components are added
                // makes the de-spawner wake with its id already set.
                tree.object().SetActive(false);
                auto& d = tree.object().AddComponent<ResourceDeSpawner>();
                d.ids = ids[i];
                if (respawning)
                    tree.object().AddComponent<ResourceRespawner>().respawerType =
                        ResourceRespawerType::Wood_2;
                tree.object().SetActive(true);
                // Subscribed while the scene is being built, so removals that happen at start are
                // counted as well.
                d.ResourceDestroyed.Subscribe([this](ResourceDeSpawner&) { ++despawnEvents; });
                stands.push_back({&tree, &d, tree.object().handle()});
            }
            if (!lock) return;
            bridge = &world.Object("Bridge");
            auto& o = world.Object("Lock");
            o.SetActive(false);
            locker = &o.AddComponent<ResourceLocker>();
            for (const Stand& s : stands)
                locker->resourceDamageables.push_back(s.despawner->handleAs<ResourceDeSpawner>());
            // The locker hides the bridge when it wakes and shows it once its list of resources is
            // empty.
            locker->lockObjects = {bridge->handle()};
            o.SetActive(true);
            lockerObject = o.handle();
        };
        StartWithPlayer();
        world.Frames(1); // removals at start take effect
    }
    const std::vector<std::int32_t>& Recorded() const { return record->destoyedResource; }
};

TEST_F(OneTime, ABrokenOneTimeResourceRecordsItsIdOnceAndSaves) {
    Start({4711, 815}, false);
    EXPECT_EQ(despawns->resourceDeSpawners.size(), 2u);
    EXPECT_EQ(stands[0].despawner->playerData, record.get());
    const int savesBefore = saves;
    // The second tree goes first, so the record must read 815, 4711: the order of breaking, not
    // that of the scene.
    Break(*stands[1].tree);
    world.Frames(1);
    EXPECT_FALSE(stands[1].object);
    EXPECT_EQ(Recorded(), std::vector<std::int32_t>{815});
    EXPECT_EQ(saves, savesBefore + 1);
    EXPECT_EQ(despawnEvents, 1);
    Break(*stands[0].tree);
    world.Frames(1);
    EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{815, 4711})) << "in order of breaking";
}

TEST_F(OneTime, TheRecordHasRoomForEveryIdSoBreakingDoesNotGrowTheList) {
    Start({4711, 815, 9}, false);
    const std::size_t room = Recorded().capacity();
    EXPECT_GE(room, 3u);
    for (const Stand& s : stands) {
        Break(*s.tree);
        world.Frames(1);
    }
    EXPECT_EQ(Recorded().size(), 3u);
    // An unchanged capacity means that the vector never had to reallocate while the three ids were
    // added.
    EXPECT_EQ(Recorded().capacity(), room);
}

TEST_F(OneTime, ARecordedResourceIsRemovedAtStartWithoutASecondEntryOrASave) {
    // Must be filled before Start, since the recorded trees are removed during startup.
    record->destoyedResource = {815};
    Start({4711, 815}, false);
    EXPECT_TRUE(stands[0].object);
    EXPECT_FALSE(stands[1].object) << "gone again";
    EXPECT_EQ(despawnEvents, 1) << "its going is still announced";
    EXPECT_EQ(Recorded(), std::vector<std::int32_t>{815});
    EXPECT_EQ(saves, 0);
}

// The trees stand first in the scene, so they are removed while the framework
// still exists: only the teardown flag keeps their ids out of the record.
TEST_F(OneTime, ATeardownRecordsNothing) {
    Start({4711, 815}, true);
    // Each call moves a tree to the front, so the trees end up ahead of the Bootstrap object and
    // are torn down before it.
    for (const Stand& s : stands)
        s.object->transform().SetSiblingIndex(0);
    const int savesBefore = saves;
    world.scene().TearDown();
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(saves, savesBefore);
    EXPECT_EQ(despawnEvents, 0);
}

TEST_F(OneTime, ALockOpensOnlyWhenAllItsResourcesAreGoneInEitherOrder) {
    for (const auto& order : {std::vector<std::size_t>{0, 1}, std::vector<std::size_t>{1, 0}}) {
        SCOPED_TRACE(order[0]);
        // The pointers in stands belong to the scene about to be torn down, and Start only
        // appends. Without this, the second pass would break trees of the first.
        stands.clear();
        world.scene().TearDown();
        // A fresh record is needed, because the first pass leaves both ids in the old one and the
        // trees would be gone at start.
        record = std::make_shared<Corvane::PlayerData>();
        Start({4711, 815}, true);
        EXPECT_FALSE(bridge->activeSelf()) << "hidden while any stands";
        Break(*stands[order[0]].tree);
        world.Frames(1);
        EXPECT_FALSE(bridge->activeSelf());
        EXPECT_TRUE(lockerObject);
        EXPECT_EQ(locker->resourceDamageables.size(), 1u);
        Break(*stands[order[1]].tree);
        world.Frames(1);
        EXPECT_TRUE(bridge->activeSelf());
        EXPECT_FALSE(lockerObject) << "the locker removed its own object";
        EXPECT_EQ(Recorded().size(), 2u);
    }
}

TEST_F(OneTime, ALockWhoseResourcesWereBrokenInAnEarlierGameOpensAtStart) {
    struct Case {
        std::vector<std::int32_t> recorded;
        bool open;
    };
    // The full record lists the ids in the opposite order to the scene, so opening cannot depend
    // on order. One recorded id out of two, or none, must leave the lock closed.
    for (const Case& c : {Case{{815, 4711}, true}, Case{{815}, false}, Case{{}, false}}) {
        SCOPED_TRACE(c.recorded.size());
        stands.clear();
        world.scene().TearDown();
        record = std::make_shared<Corvane::PlayerData>();
        record->destoyedResource = c.recorded;
        Start({4711, 815}, true);
        EXPECT_EQ(bridge->activeSelf(), c.open);
        EXPECT_EQ(static_cast<bool>(lockerObject), !c.open);
        // An unchanged list shows that removal at start neither adds an id again nor reorders
        // them.
        EXPECT_EQ(Recorded(), c.recorded);
    }
}

// A locker that wakes after its resources went (switched on later) counts
// them as gone.
TEST_F(OneTime, ALockerWokenAfterItsResourcesWentOpensAtOnce) {
    Start({4711}, false);
    Break(*stands[0].tree);
    world.Frames(1);
    auto& bridgeLater = world.Object("Bridge");
    auto& o = world.Object("Lock");
    o.SetActive(false);
    auto& late = o.AddComponent<ResourceLocker>();
    // An empty handle takes the place of a de-spawner that is gone; the locker has to count it as
    // done, or the bridge would stay hidden for good.
    late.resourceDamageables = {platform::Handle<ResourceDeSpawner>()};
    late.lockObjects = {bridgeLater.handle()};
    o.SetActive(true);
    world.Frames(1);
    EXPECT_TRUE(bridgeLater.activeSelf());
    EXPECT_EQ(world.scene().Find("Lock"), nullptr);
}

// Removed at start because its id is recorded, a one-time resource that also
// grows back is back `timer` seconds after each start; breaking the copy adds
// no second entry.
TEST_F(OneTime, AOneTimeResourceThatGrowsBackIsRecordedOnlyOnce) {
    record->destoyedResource = {815};
    Start({815}, false, true);
    EXPECT_FALSE(stands[0].object);
    // The extra 0.1 seconds takes the clock past the respawn moment; the copy then appears as a
    // child of the respawn system.
    world.Run(static_cast<float>(respawnTimer) + 0.1f);
    ASSERT_EQ(respawns->transform().childCount(), 1u);
    auto& copy = respawns->transform().GetChild(0).object();
    // The copy gets the id of the tree it replaces, so breaking it meets an id that is already
    // recorded: no new entry and no save.
    copy.AddComponent<ResourceDeSpawner>().ids = 815;
    const int savesBefore = saves;
    Break(*copy.GetComponent<ResourceDamageable>());
    world.Frames(1);
    EXPECT_EQ(Recorded(), std::vector<std::int32_t>{815});
    EXPECT_EQ(saves, savesBefore);
}

TEST(ResourceDeSpawnerIds, AreDrawnFromTheResourceRange) {
    platform::Engine engine;
    auto& o = engine.scene().CreateObject("Stone");
    auto& d = o.AddComponent<ResourceDeSpawner>();
    // A fixed seed makes the 200 draws the same in each run. The range is half open: 0 is allowed,
    // 100000 is not.
    platform::Random random(7);
    for (int i = 0; i < 200; ++i) {
        d.GenerateId(random);
        EXPECT_GE(d.ids, 0);
        EXPECT_LT(d.ids, 100000);
    }
}

} // namespace
