// Sleeping components leave the per-frame phases and come back without a list
// rebuild, in their place; components watching their object hear of pose and
// layer changes.

#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using namespace platform::test;
using ::testing::ElementsAre;

namespace {

// Runs `onUpdate` (if set) in its Update and counts its calls.
class Hook : public Component {
public:
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;
    int updates = 0;
};

// Counts OnObjectChanged while it watches.
class Watcher : public Component {
public:
    void Watch(bool on) { WatchObject(on); }
    void OnObjectChanged() override { ++changes; }
    int changes = 0;
};

} // namespace

TEST(Sleep, ASleepingComponentMissesEveryPhaseButKeepsItsOtherCallbacksAndItsPlace) {
    Journal j;
    Engine engine;
    Scene& s = engine.scene();
    auto& a = s.CreateObject("a").AddComponent<Recorder>(j, "a");
    auto& b = s.CreateObject("b").AddComponent<Recorder>(j, "b");
    s.CreateObject("c").AddComponent<Recorder>(j, "c");
    engine.RunFrame(0.02f);
    const std::size_t rebuilds = s.listRebuilds();

    b.SetSleeping(true);
    j.clear();
    engine.RunFrame(0.02f);
    EXPECT_THAT(j, ElementsAre("a.fixed", "c.fixed", "a.update", "c.update", "a.late", "c.late"));

    // Disabling and enabling it runs those callbacks and leaves it asleep.
    j.clear();
    b.SetEnabled(false);
    b.SetEnabled(true);
    engine.RunFrame(0.02f);
    EXPECT_THAT(j, ElementsAre("b.disable", "b.enable", "a.fixed", "c.fixed", "a.update",
                               "c.update", "a.late", "c.late"));
    EXPECT_TRUE(b.isSleeping());

    // Woken, it runs in its place again; asleep a second time, so does a.
    b.SetSleeping(false);
    a.SetSleeping(true);
    a.SetSleeping(false);
    j.clear();
    engine.RunFrame(0.f);
    EXPECT_THAT(j, ElementsAre("a.update", "b.update", "c.update", "a.late", "b.late", "c.late"));
    EXPECT_EQ(s.listRebuilds(), rebuilds);
}

TEST(Sleep, OneWokenOrPutToSleepDuringAPhaseIsCalledThereIfItsTurnHasNotPassed) {
    // Far apart in the list, across the 64-entry words of the run bits.
    const struct {
        int actor, target;
        bool wake;
        int expected; // the target's updates in the frame
    } cases[] = {
        {0, 1, true, 1},    {0, 63, true, 1},   {0, 64, true, 1},  {10, 129, true, 1},
        {64, 63, true, 0},  {129, 10, true, 0}, {63, 62, true, 0}, {0, 1, false, 0},
        {62, 63, false, 0}, {63, 64, false, 0}, {64, 0, false, 1}, {129, 128, false, 1},
    };
    for (const auto& c : cases) {
        Engine engine;
        std::vector<Hook*> hooks;
        for (int i = 0; i < 130; ++i)
            hooks.push_back(&engine.scene().CreateObject("h").AddComponent<Hook>());
        Hook& target = *hooks[c.target];
        target.SetSleeping(c.wake);
        engine.RunFrame(0.f);
        const int before = target.updates;
        hooks[c.actor]->onUpdate = [&target, &c] { target.SetSleeping(!c.wake); };
        engine.RunFrame(0.f);
        EXPECT_EQ(target.updates - before, c.expected)
            << "actor " << c.actor << ", target " << c.target << (c.wake ? ", woken" : ", asleep");
    }
}

TEST(Sleep, RemovingListedComponentsMidFrameNeedsNoRebuildAndSkipsThem) {
    Engine engine;
    Scene& s = engine.scene();
    std::vector<Hook*> hooks;
    for (int i = 0; i < 70; ++i)
        hooks.push_back(&s.CreateObject("h").AddComponent<Hook>());
    engine.RunFrame(0.f);
    const std::size_t rebuilds = s.listRebuilds();
    // The first removes the last at once and asks for the second's removal.
    bool secondRan = false, lastRan = false;
    hooks[1]->onUpdate = [&] { secondRan = true; };
    hooks[69]->onUpdate = [&] { lastRan = true; };
    const Handle<Component> second = hooks[1]->handle();
    hooks[0]->onUpdate = [&] {
        s.DestroyImmediate(hooks[69]->object());
        s.Destroy(hooks[1]->object());
    };
    engine.RunFrame(0.f);
    EXPECT_TRUE(secondRan) << "its removal is at the end of the frame";
    EXPECT_FALSE(lastRan);
    EXPECT_FALSE(second);
    EXPECT_EQ(hooks[2]->updates, 2);
    hooks[0]->onUpdate = nullptr;
    engine.RunFrame(0.f);
    EXPECT_EQ(hooks[2]->updates, 3);
    EXPECT_EQ(s.objectCount(), 68u);
    EXPECT_EQ(s.listRebuilds(), rebuilds);
}

TEST(Sleep, AWatcherHearsOfEveryPoseAndLayerChangeOfItsObjectWhileItKeepsUp) {
    Engine engine;
    Scene& s = engine.scene();
    auto& root = s.CreateObject("root");
    auto& child = s.CreateObject("child", &root.transform());
    auto& other = s.CreateObject("other");
    auto& w = child.AddComponent<Watcher>();
    w.Watch(true);
    auto& quiet = child.AddComponent<Watcher>(); // never watches
    const struct {
        const char* name;
        std::function<void()> change;
        int notices;
    } cases[] = {
        {"own position",
         [&] {
             child.transform().SetLocalPosition({1, 0, 0});
         },
         1},
        {"the same position",
         [&] {
             child.transform().SetLocalPosition({1, 0, 0});
         },
         0},
        {"parent turned",
         [&] {
             root.transform().SetLocalEulerAngles({0, 90, 0});
         },
         1},
        {"parent scaled",
         [&] {
             root.transform().SetLocalScale({2, 2, 2});
         },
         1},
        {"a sibling branch moved",
         [&] {
             other.transform().SetLocalPosition({0, 3, 0});
         },
         0},
        {"re-parented", [&] { child.transform().SetParent(&other.transform(), true); }, 1},
        {"layer", [&] { child.SetLayer(4); }, 1},
        {"the same layer", [&] { child.SetLayer(4); }, 0},
    };
    for (const auto& c : cases) {
        (void)child.transform().localToWorld(); // keeps up: reads after each notice
        const int before = w.changes;
        c.change();
        EXPECT_EQ(w.changes - before, c.notices) << c.name;
    }
    EXPECT_EQ(quiet.changes, 0);

    w.Watch(false);
    child.transform().SetLocalPosition({7, 0, 0});
    EXPECT_EQ(w.changes, 5);
    // A watcher removed while watching leaves its object quiet and safe to move.
    w.Watch(true);
    s.DestroyImmediate(w);
    (void)child.transform().localToWorld();
    child.transform().SetLocalPosition({8, 0, 0});
    EXPECT_EQ(quiet.changes, 0);
}
