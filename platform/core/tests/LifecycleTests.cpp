/*
 * Pins down the life of a component: Awake, Enable, Start, the per-frame callbacks, Disable and
 * Destroy, and how loading, activation, enabling, order numbers and removal move or suppress them.
 * Recorder components append "name.phase" to a Journal, which the tests clear between stages so
 * that a check sees just the calls since then. Outside a load, a component added to an active
 * object wakes at once, while its Start waits for a frame. Between BeginLoad and EndLoad waking is
 * held back until the load ends.
 */
#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;
using ::testing::ElementsAre;

TEST(Lifecycle, LoadedSceneWakesEverythingBeforeAnyStartAndStartsBeforeUpdate) {
    Journal j;
    Engine engine;
    Scene& s = engine.scene();
    s.BeginLoad();
    auto& a = s.CreateObject("a");
    a.AddComponent<Recorder>(j, "a");
    auto& b = s.CreateObject("b", &a.transform());
    b.AddComponent<Recorder>(j, "b");
    EXPECT_TRUE(j.empty()) << "nothing wakes while loading";
    s.EndLoad();
    // Awake and Enable run as a pair for each component, parent first. Awake of b therefore comes
    // after Enable of a, not before it.
    EXPECT_THAT(j, ElementsAre("a.awake", "a.enable", "b.awake", "b.enable"));
    j.clear();
    engine.RunFrame(0.02f);
    // Every Start comes before the first fixed update, and each phase is finished for all
    // components before the next begins. The 0.02 s frame supplies the one fixed step.
    EXPECT_THAT(j, ElementsAre("a.start", "b.start", "a.fixed", "b.fixed", "a.update", "b.update",
                               "a.late", "b.late"));
}

TEST(Lifecycle, ComponentActivatedDuringAFrameStartsNextFrame) {
    Journal j;
    Engine engine;
    auto& late = engine.scene().CreateObject("late");
    late.SetActive(false);
    // Added to an inactive object, so waking is put off until SetActive(true).
    late.AddComponent<Recorder>(j, "late");
    struct Activator : Component {
        Handle<SceneObject> target;
        void Update() override {
            if (auto* t = target.get()) t->SetActive(true);
        }
    };
    engine.scene().CreateObject("act").AddComponent<Activator>().target = late.handle();
    EXPECT_TRUE(j.empty()) << "an inactive object does not wake";
    // Activation happens in the middle of the update phase. The component wakes at once but gets
    // neither Start nor a late update in this frame.
    engine.RunFrame(0.f);
    EXPECT_THAT(j, ElementsAre("late.awake", "late.enable"));
    j.clear();
    engine.RunFrame(0.f);
    // No fixed update is listed because a frame of 0 s takes no physics step.
    EXPECT_THAT(j, ElementsAre("late.start", "late.update", "late.late"));
}

TEST(Lifecycle, OrderNumbersOrderEveryPhaseThenSceneOrder) {
    Journal j;
    Engine engine;
    Scene& s = engine.scene();
    s.BeginLoad();
    // Created out of order on purpose: the numbers 10, -5, 0, 0 must sort to early, zero1, zero2,
    // late10, with the two equal ones left in scene order.
    s.CreateObject("x").AddComponent<OrderedRecorder<10>>(j, "late10");
    s.CreateObject("y").AddComponent<OrderedRecorder<-5>>(j, "early");
    s.CreateObject("z").AddComponent<Recorder>(j, "zero1");
    s.CreateObject("w").AddComponent<Recorder>(j, "zero2");
    s.EndLoad();
    const std::vector<std::string> order = {"early", "zero1", "zero2", "late10"};
    // Takes the entries of one phase out of the journal and compares them with the wanted order.
    // The ASSERT leaves just this lambda on a wrong count, which keeps the loop below it from
    // indexing past the end of got.
    auto expectOrder = [&](const std::string& phase) {
        auto got = Filter(j, "." + phase);
        ASSERT_EQ(got.size(), order.size()) << phase;
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(got[i], order[i] + "." + phase);
    };
    engine.RunFrame(0.02f);
    for (const char* phase : {"awake", "enable", "start", "fixed", "update", "late"})
        expectOrder(phase);
    j.clear();
    // The first root is x, the component that runs last, so the first created object goes while
    // the sorted order of the other three has to hold.
    s.DestroyImmediate(*s.roots()[0]); // the others keep their order after a removal
    engine.RunFrame(0.02f);
    EXPECT_THAT(Filter(j, ".update"), ElementsAre("early.update", "zero1.update", "zero2.update"));
}

TEST(Lifecycle, DisabledComponentWakesButIsNotEnabledOrStarted) {
    Journal j;
    Engine engine;
    Scene& s = engine.scene();
    s.BeginLoad();
    auto& r = s.CreateObject("a").AddComponent<Recorder>(j, "a");
    // Disabled while the load still holds back waking, so Awake runs at EndLoad but Enable does
    // not.
    r.SetEnabled(false);
    s.EndLoad();
    engine.RunFrame(0.02f);
    EXPECT_THAT(j, ElementsAre("a.awake"));
    j.clear();
    r.SetEnabled(true);
    engine.RunFrame(0.02f);
    // Awake is not repeated; enabling picks up at Enable, and Start follows in the next frame
    // because it had not run yet.
    EXPECT_THAT(j, ElementsAre("a.enable", "a.start", "a.fixed", "a.update", "a.late"));
}

TEST(Lifecycle, DeactivationDisablesAndReactivationEnablesWithoutANewStart) {
    Journal j;
    Engine engine;
    auto& parent = engine.scene().CreateObject("p");
    auto& child = engine.scene().CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>(j, "c");
    engine.RunFrame(0.f);
    j.clear();
    parent.SetActive(false);
    // The child's own flag stays true while its parent switches it off, which is how it comes back
    // by itself when the parent is reactivated.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    engine.RunFrame(0.f);
    EXPECT_THAT(j, ElementsAre("c.disable", "c.enable", "c.update", "c.late"));
}

TEST(Lifecycle, DestroyDisablesThenDestroysParentsBeforeChildrenAtTheEndOfTheFrame) {
    Journal j;
    Engine engine;
    Scene& s = engine.scene();
    auto& p = s.CreateObject("p");
    p.AddComponent<Recorder>(j, "p");
    auto& c1 = s.CreateObject("c1", &p.transform());
    c1.AddComponent<Recorder>(j, "c1");
    s.CreateObject("c2", &p.transform()).AddComponent<Recorder>(j, "c2");
    // c1 had already woken and been enabled when it was added, so it is owed a destroy callback
    // later, but it was switched off before its first frame and does not start.
    c1.SetActive(false); // an inactive child is destroyed but not disabled again
    engine.RunFrame(0.f);
    j.clear();
    s.Destroy(p);
    s.Destroy(p); // a second request is harmless
    // Destroy has only queued the object: no callback has run and p is still a root. It even gets
    // its updates in the coming frame.
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(s.roots().size(), 1u);
    engine.RunFrame(0.f);
    // The whole subtree is disabled before anything in it is destroyed, so no component sees a
    // neighbour destroyed while still enabled itself. c1 appears just in the destroy pass, between
    // its parent and its sibling.
    EXPECT_THAT(j, ElementsAre("p.update", "c2.update", "p.late", "c2.late", "p.disable",
                               "c2.disable", "p.destroy", "c1.destroy", "c2.destroy"));
    EXPECT_TRUE(s.roots().empty());
}

TEST(Lifecycle, NeverAwokenComponentGetsNoDestroyCallback) {
    Journal j;
    Engine engine;
    auto& o = engine.scene().CreateObject("a");
    o.SetActive(false);
    o.AddComponent<Recorder>(j, "a");
    // Destroy answers Awake: the component never woke on its inactive object, so it has nothing to
    // undo and hears nothing.
    engine.scene().DestroyImmediate(o);
    EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, TeardownFlagIsVisibleOnlyDuringSceneUnload) {
    struct Watcher : Component {
        std::vector<bool>* seen;
        void OnDestroy() override { seen->push_back(scene().tearingDown()); }
    };
    std::vector<bool> seen;
    Engine engine;
    auto& a = engine.scene().CreateObject("a");
    // The pointer is set after the component was added, which is early enough because it is read
    // only in OnDestroy.
    a.AddComponent<Watcher>().seen = &seen;
    engine.scene().CreateObject("b").AddComponent<Watcher>().seen = &seen;
    engine.scene().DestroyImmediate(a);
    engine.NewScene("next");
    // a is removed singly while its scene lives on and sees false; b goes with the old scene when
    // NewScene replaces it and sees true.
    EXPECT_THAT(seen, ElementsAre(false, true));
}

TEST(Lifecycle, ObjectCreatedAndRemovedInsideCallbacksIsSafe) {
    // A component that, during Update, creates a new object and removes an
    // earlier one at once: the iteration goes on without touching freed memory.
    struct Spawner : Component {
        Journal* j;
        Handle<SceneObject> victim;
        // Creating adds to the scene and DestroyImmediate takes away a component whose update is
        // still to come, both while the update phase is walking its components.
        void Update() override {
            auto& o = scene().CreateObject("spawned");
            o.AddComponent<Recorder>(*j, "spawned");
            if (auto* v = victim.get()) scene().DestroyImmediate(*v);
        }
    };
    Journal j;
    Engine engine;
    auto& sp = engine.scene().CreateObject("sp").AddComponent<Spawner>();
    auto& victim = engine.scene().CreateObject("victim");
    victim.AddComponent<Recorder>(j, "victim");
    sp.j = &j;
    sp.victim = victim.handle();
    engine.RunFrame(0.f); // victim started this frame; its update follows spawner's
    EXPECT_THAT(Filter(j, ".update"), ElementsAre());
    // The victim starts, then the spawner's update wakes the new object and removes the victim
    // before its turn. No update is recorded: the victim is gone, and the spawned component has to
    // wait a frame for its Start.
    EXPECT_THAT(j, ElementsAre("victim.awake", "victim.enable", "victim.start", "spawned.awake",
                               "spawned.enable", "victim.disable", "victim.destroy"));
}

TEST(Lifecycle, ComponentDisabledBeforeItsStartStartsWhenLiveAgain) {
    Journal j;
    Engine engine;
    auto& r = engine.scene().CreateObject("a").AddComponent<Recorder>(j, "a");
    // Comes after the component woke and was enabled but before any frame could start it. The
    // pending Start must be held back, not lost or run on a disabled component.
    r.SetEnabled(false);
    engine.RunFrame(0.f);
    EXPECT_THAT(j, ElementsAre("a.awake", "a.enable", "a.disable"));
    j.clear();
    r.SetEnabled(true);
    engine.RunFrame(0.f);
    EXPECT_THAT(j, ElementsAre("a.enable", "a.start", "a.update", "a.late"));
}

TEST(Lifecycle, MovingObjectsOffThePerFrameListsCostsNoRebuildButMovingListedOnesReorders) {
    Journal j;
    Engine engine;
    Scene& s = engine.scene();
    auto& a = s.CreateObject("a");
    a.AddComponent<Recorder>(j, "a");
    auto& b = s.CreateObject("b");
    b.AddComponent<Recorder>(j, "b");
    struct Inert : Component {}; // no per-frame callbacks
    auto& piece = s.CreateObject("piece", &a.transform());
    piece.AddComponent<Inert>();
    engine.RunFrame(0.f);
    // Read after the first frame so that the initial building of the lists is not counted.
    const std::size_t rebuilds = s.listRebuilds();

    // Both moves change the scene order, but piece has no component on the per-frame lists, so the
    // lists remain correct as they are.
    piece.transform().SetParent(nullptr); // a detached piece, as broken resources drop them
    piece.transform().SetSiblingIndex(0);
    engine.RunFrame(0.f);
    EXPECT_EQ(s.listRebuilds(), rebuilds);

    j.clear();
    // b is on the lists and now stands before a, so its update must come first. One rebuild covers
    // the change.
    b.transform().SetSiblingIndex(0);
    engine.RunFrame(0.f);
    EXPECT_EQ(s.listRebuilds(), rebuilds + 1);
    EXPECT_THAT(Filter(j, ".update"), ElementsAre("b.update", "a.update"));
}

namespace {
// A recorder whose class awakes when it is made, on an inactive object too.
class EagerRecorder : public Recorder {
public:
    // The class differs from Recorder in nothing but this flag, so any difference between the two
    // in the journal comes from it.
    static constexpr bool kAwakeAtLoad = true;
    using Recorder::Recorder;
};
} // namespace

TEST(Lifecycle, AnAwakeAtLoadClassAwakesAtTheEndOfItsLoadOnAnInactiveObjectAndLivesOnlyWhenActive) {
    Journal j;
    Engine engine;
    Scene& s = engine.scene();
    s.BeginLoad();
    auto& hidden = s.CreateObject("hidden");
    hidden.SetActive(false);
    // Two components on the same inactive object: the flagged one awakes when the load ends, the
    // plain one not until the object is activated.
    hidden.AddComponent<EagerRecorder>(j, "eager");
    hidden.AddComponent<Recorder>(j, "plain");
    // Made on an active object that the load then deactivates (a file's "active": false).
    auto& later = s.CreateObject("later");
    later.AddComponent<EagerRecorder>(j, "laterEager");
    later.SetActive(false);
    // Made and removed within the load: nothing runs.
    auto& gone = s.CreateObject("gone");
    gone.SetActive(false);
    gone.AddComponent<EagerRecorder>(j, "gone");
    s.DestroyImmediate(gone);
    s.CreateObject("shown").AddComponent<EagerRecorder>(j, "shown");
    EXPECT_TRUE(j.empty()) << "nothing wakes while loading";
    s.EndLoad();
    // shown was created last but comes first: the active components are woken and enabled before
    // the flagged ones on inactive objects get their Awake.
    EXPECT_THAT(j, ElementsAre("shown.awake", "shown.enable", "eager.awake", "laterEager.awake"))
        << "the active one awakes in its place, once; the inactive ones only awake";
    j.clear();
    engine.RunFrame(0.02f);
    EXPECT_THAT(Filter(j, ".start"), ElementsAre("shown.start"));
    EXPECT_THAT(Filter(j, ".update"), ElementsAre("shown.update"))
        << "an awoken inactive component does not run";

    j.clear();
    hidden.SetActive(true);
    // Awake and Enable stay paired for each component here too; for eager the first half was
    // already done at the end of the load.
    EXPECT_THAT(j, ElementsAre("eager.enable", "plain.awake", "plain.enable"))
        << "activation enables it without a second Awake";
    j.clear();
    engine.RunFrame(0.02f);
    EXPECT_THAT(Filter(j, ".start"), ElementsAre("eager.start", "plain.start"));

    // An awoken one never shown still hears of its removal.
    j.clear();
    // later was never active, so it gets no disable, but it did awake and is therefore owed its
    // destroy callback, unlike a component that never woke.
    s.DestroyImmediate(later);
    EXPECT_THAT(Filter(j, ".destroy"), ElementsAre("laterEager.destroy"));

    // Made outside a load (in code, fields still to be set): as any other class.
    j.clear();
    auto& made = s.CreateObject("made");
    made.SetActive(false);
    // Outside a load the flag has no effect: Awake waits for activation, which leaves time to set
    // fields after AddComponent returns.
    made.AddComponent<EagerRecorder>(j, "made");
    EXPECT_TRUE(j.empty());
    made.SetActive(true);
    EXPECT_THAT(j, ElementsAre("made.awake", "made.enable"));
}
