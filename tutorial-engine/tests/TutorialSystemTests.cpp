// The tutorial engine's flow: where it starts and resumes, the order in which
// one step hands over to the next inside one call, and what it remembers.

#include "TutorialTestKit.h"

#include <gtest/gtest.h>

using namespace Snippets::Tutorial;
using namespace Snippets::Tutorial::Testing;
using platform::test::TempDirectory;
using Lines = std::vector<std::string>;

namespace {

// Keys count from 1 and step names from 0, so nodes[0] is "N1" and its first step "N1.0". World
// passes the system plain n.get() pointers, so the tests declare this vector before the World and
// it outlives the system.
std::vector<std::shared_ptr<TutorialNode>> Nodes(int count, int stepsEach) {
    std::vector<std::shared_ptr<TutorialNode>> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(MakeNode("N" + std::to_string(i), stepsEach));
    return out;
}

// The cast is unchecked. It holds because MakeNode fills its nodes with ProbeStep objects; a node
// holding another kind of step would make this undefined behaviour.
const std::string& NameOf(const TutorialStep& step) {
    return static_cast<const ProbeStep&>(step).name;
}

// The engine's events, written into the log beside everything else.
void LogEvents(World& w) {
    // Both handlers keep a reference to the World. They are subscribed before Begin, because Begin
    // already raises OnStepBegin for the first step.
    w.system.OnStepComplete.Subscribe(
        [&w](TutorialStep& s) { w.engine.log().Info("OnStepComplete {}", NameOf(s)); });
    w.system.OnStepBegin.Subscribe(
        [&w](TutorialStep& s) { w.engine.log().Info("OnStepBegin {}", NameOf(s)); });
}

std::string Stored(const World& w) {
    return w.store.GetString(TutorialDataController::saveKey, "<none>");
}

} // namespace

TEST(TutorialFlow, AStepHandsOverToTheNextInThisOrderInsideTheOneCallThatCompletesIt) {
    TempDirectory dir;
    const auto nodes = Nodes(2, 2);
    World w(dir.path(), nodes);
    LogEvents(w);
    w.system.Begin();
    EXPECT_EQ(w.Lines(),
              (Lines{"Tutorial step ProbeStep begins", "N1.0 begin", "OnStepBegin N1.0"}));

    // Within a node.
    w.log.Clear();
    // Setting the flag does nothing by itself; the step completes when the next frame polls it.
    Probe(nodes[0], 0).ready = true;
    w.Frame();
    // One poll yields the whole sequence: the step's own OnComplete runs before OnStepComplete is
    // raised, and both come before the next step begins. OnStepBegin follows the step's OnBegin,
    // so its subscribers see a step that has already started.
    EXPECT_EQ(w.Lines(), (Lines{"N1.0 poll", "Tutorial step ProbeStep completed", "N1.0 complete",
                                "OnStepComplete N1.0", "Tutorial step ProbeStep begins",
                                "N1.1 begin", "OnStepBegin N1.1"}));
    EXPECT_EQ(w.system.liveStep(), nodes[0]->steps[1].get());
    EXPECT_EQ(Probe(nodes[0], 0).polls, 1);
    EXPECT_EQ(Probe(nodes[0], 1).polls, 0); // first polled in the next frame
    // Progress is recorded per node, so finishing the first of two steps writes nothing.
    EXPECT_EQ(Stored(w), "<none>");

    // Across nodes: the node's key is stored before the next node's first step begins.
    w.log.Clear();
    Probe(nodes[0], 1).ready = true;
    std::string storedAtNextBegin;
    // The store is read from inside the hand-over. A check after Frame would show merely that the
    // key was stored by the end of the frame, not that it was there when N2.0 was announced.
    w.system.OnStepBegin.Subscribe([&](TutorialStep&) { storedAtNextBegin = Stored(w); });
    w.Frame();
    EXPECT_EQ(w.Lines(),
              (Lines{"N1.1 poll", "Tutorial step ProbeStep completed", "N1.1 complete",
                     "OnStepComplete N1.1", "Node with key: N1 completed",
                     "Tutorial step ProbeStep begins", "N2.0 begin", "OnStepBegin N2.0"}));
    EXPECT_EQ(storedAtNextBegin, R"({"CompletedNodes":["N1"]})");
    EXPECT_EQ(w.system.node(), nodes[1].get());
    EXPECT_EQ(w.system.stepIndex(), 0);

    w.Frame();
    // N1.1 still has ready set, so another poll would complete it a second time. Its count stays
    // at 1 while N2.0 gets its first poll.
    EXPECT_EQ(Probe(nodes[0], 1).polls, 1);
    EXPECT_EQ(Probe(nodes[1], 0).polls, 1);
    EXPECT_EQ(w.log.CountErrors(), 0u);
}

TEST(TutorialFlow, AStepThatCompletesInItsOwnBeginHandsOverFromWithinIt) {
    TempDirectory dir;
    const auto nodes = Nodes(1, 3);
    World w(dir.path(), nodes);
    LogEvents(w);
    Probe(nodes[0], 0).completeOnBegin = true;
    Probe(nodes[0], 1).completeOnBegin = true;
    w.system.Begin();
    // The calls nest: N1.0 completes inside its OnBegin, which begins N1.1, which does the same
    // and begins N1.2. OnStepBegin is raised for N1.2 alone; as the calls unwind, the two steps
    // that are already over are not announced.
    EXPECT_EQ(w.Lines(),
              (Lines{"Tutorial step ProbeStep begins", "N1.0 begin",
                     "Tutorial step ProbeStep completed", "N1.0 complete", "OnStepComplete N1.0",
                     "Tutorial step ProbeStep begins", "N1.1 begin",
                     "Tutorial step ProbeStep completed", "N1.1 complete", "OnStepComplete N1.1",
                     "Tutorial step ProbeStep begins", "N1.2 begin", "OnStepBegin N1.2"}));
    EXPECT_EQ(w.system.liveStep(), nodes[0]->steps[2].get());
    w.Frame();
    EXPECT_EQ(Probe(nodes[0], 0).polls + Probe(nodes[0], 1).polls, 0);
    EXPECT_EQ(Probe(nodes[0], 2).polls, 1);
}

TEST(TutorialFlow, TheLastStepOfTheLastNodeStoresItsKeyAndLeavesNothingPolled) {
    // Completed from its poll, and completed inside its own begin.
    for (const bool inBegin : {false, true}) {
        SCOPED_TRACE(inBegin ? "in its begin" : "from its poll");
        TempDirectory dir;
        const auto nodes = Nodes(2, 1);
        World w(dir.path(), nodes);
        // The first frame polls N1.0 and hands over to N2.0. With inBegin set, N2.0 completes in
        // that same frame; otherwise the second frame's poll completes it. The remaining two or
        // three frames show that nothing is polled afterwards.
        Probe(nodes[0], 0).ready = true;
        Probe(nodes[1], 0).completeOnBegin = inBegin;
        Probe(nodes[1], 0).ready = true;
        w.system.Begin();
        for (int frame = 0; frame < 4; ++frame)
            w.Frame();
        EXPECT_EQ(Stored(w), R"({"CompletedNodes":["N1","N2"]})");
        EXPECT_TRUE(w.log.Contains("Tutorial passed"));
        EXPECT_TRUE(w.system.finished());
        EXPECT_FALSE(w.system.shouldUpdate());
        EXPECT_EQ(w.system.liveStep(), nullptr);
        EXPECT_EQ(Probe(nodes[1], 0).polls, inBegin ? 0 : 1);
        EXPECT_FALSE(nodes[1]->steps[0]->CompleteEvent.HasSubscribers());
    }
}

TEST(TutorialFlow, BeginResumesAtTheFirstNodeNotStoredAsComplete) {
    struct Case {
        const char* stored; // null: no record
        int node;           // the node whose first step is live, 0: none
    };
    // The first gap in play order decides. With only N2 stored, play starts at N1; with N1, Gone
    // and N3 stored it starts at N2, since the unknown key is ignored and N3 does not pull the
    // start forward. The order of keys in the record does not matter, as the reversed full list
    // shows.
    const Case cases[] = {
        {nullptr, 1},
        {R"({"CompletedNodes":[]})", 1},
        {R"({"CompletedNodes":["N1","N2"]})", 3},
        {R"({"CompletedNodes":["N2"]})", 1},
        {R"({"CompletedNodes":["N1","Gone","N3"]})", 2},
        {R"({"CompletedNodes":["N5","N4","N3","N2","N1"]})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no record");
        TempDirectory dir;
        const auto nodes = Nodes(5, 2);
        World w(dir.path(), nodes);
        // The record is written after the World has built the system and before Begin, so these
        // cases rely on the system not reading it during construction.
        if (c.stored) {
            ASSERT_TRUE(w.store.SetString("TutorialDataController", c.stored));
        }
        w.system.Begin();
        w.Frame();
        if (c.node == 0) {
            // The last log line is checked after a frame has run, so a step begun or polled after
            // the end would show up here.
            EXPECT_EQ(w.Lines().back(), "Tutorial passed") << "after the completed nodes' restores";
            EXPECT_EQ(w.system.liveStep(), nullptr);
            continue;
        }
        EXPECT_EQ(w.system.node(), nodes[static_cast<std::size_t>(c.node - 1)].get());
        EXPECT_EQ(w.system.liveStep(), nodes[static_cast<std::size_t>(c.node - 1)]->steps[0].get());
        EXPECT_EQ(Probe(nodes[static_cast<std::size_t>(c.node - 1)], 0).polls, 1);
        EXPECT_FALSE(w.log.Contains("Tutorial passed"));
        EXPECT_EQ(w.log.CountErrors(), 0u);
    }
}

// What a completed node left in the world is set up again at a start: its steps
// are restored, in play order, before the live step begins; a finished
// tutorial restores all of them and begins nothing.
TEST(TutorialFlow, TheStepsOfCompletedNodesAreRestoredBeforeTheLiveStepBegins) {
    TempDirectory dir;
    const auto nodes = Nodes(3, 2);
    {
        // The inner scope ends this World before the second one opens the same directory and uses
        // the same nodes. The record lists N2 before N1, yet the restores below follow play order.
        World w(dir.path(), nodes);
        ASSERT_TRUE(
            w.store.SetString("TutorialDataController", R"({"CompletedNodes":["N2","N1"]})"));
        w.system.Begin();
        EXPECT_EQ(w.Lines(), (Lines{"N1.0 restore", "N1.1 restore", "N2.0 restore", "N2.1 restore",
                                    "Tutorial step ProbeStep begins", "N3.0 begin"}));
        EXPECT_EQ(Probe(nodes[0], 0).polls, 0) << "a restored step is not polled";
    }
    World w(dir.path(), nodes);
    ASSERT_TRUE(
        w.store.SetString("TutorialDataController", R"({"CompletedNodes":["N1","N2","N3"]})"));
    // Called without Begin, this restores the completed steps and stops there: begun() stays false
    // and "Tutorial passed" is not logged, even though all three nodes are stored.
    w.system.RestoreCompleted();
    EXPECT_EQ(w.Lines(), (Lines{"N1.0 restore", "N1.1 restore", "N2.0 restore", "N2.1 restore",
                                "N3.0 restore", "N3.1 restore"}));
    EXPECT_FALSE(w.system.begun());
    EXPECT_EQ(w.system.liveStep(), nullptr);
}

// A node split in two: the new part lists the old key, which the last part keeps.
TEST(TutorialFlow, ANodeCompletedWithAnOlderKeyIsCompleteWhenTheRecordHoldsIt) {
    struct Case {
        const char* stored;
        int live;          // the node whose first step is live
        const char* after; // the record once begun
    };
    // clang-format off
    const Case cases[] = {
        {R"({"CompletedNodes":["N1","N3"]})", 4, R"({"CompletedNodes":["N1","N3","N2"]})"},
        {R"({"CompletedNodes":["N1"]})", 2, R"({"CompletedNodes":["N1"]})"},
        {R"({"CompletedNodes":["N1","N2"]})", 3, R"({"CompletedNodes":["N1","N2"]})"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempDirectory dir;
        const auto nodes = Nodes(4, 1);
        // With N1 and N3 stored, N2 counts as complete through N3, its own key is appended to the
        // record, and N4 is live. The link runs one way: with N1 and N2 stored, N3 still has to be
        // played.
        nodes[1]->completedWith = {"N3"}; // N2 was split off N3
        World w(dir.path(), nodes);
        ASSERT_TRUE(w.store.SetString("TutorialDataController", c.stored));
        w.system.Begin();
        EXPECT_EQ(w.system.node(), nodes[static_cast<std::size_t>(c.live - 1)].get());
        // No frame has run yet, so the missing key is added during Begin itself. When N3 is not in
        // the record, the text stays as it was.
        EXPECT_EQ(Stored(w), c.after);
        EXPECT_EQ(w.log.CountErrors(), 0u);
    }
}

TEST(TutorialFlow, ARestartInTheMiddleOfANodeReplaysItFromItsFirstStep) {
    TempDirectory dir;
    {
        const auto nodes = Nodes(3, 3);
        World first(dir.path(), nodes);
        first.system.Begin();
        for (int i = 0; i < 3; ++i)
            Probe(nodes[0], i).ready = true; // the first node, through
        Probe(nodes[1], 0).ready = true;     // the second, one step of three
        Probe(nodes[1], 1).ready = true;
        // A step gets its first poll in the frame after it begins, so each ready step takes one
        // frame. Three frames finish N1, two more finish N2.0 and N2.1, and the sixth polls N2.2,
        // which is not ready and stays live.
        for (int frame = 0; frame < 6; ++frame)
            first.Frame();
        ASSERT_EQ(first.system.node(), nodes[1].get());
        ASSERT_EQ(first.system.stepIndex(), 2);
    }
    // The next start: steps whose conditions already hold complete at their first poll.
    const auto nodes = Nodes(3, 3);
    // The nodes are new objects with fresh flags and counters, so what carries over from the first
    // run is the store in the shared directory.
    World second(dir.path(), nodes);
    Probe(nodes[1], 0).ready = true;
    Probe(nodes[1], 1).ready = true;
    second.system.Begin();
    EXPECT_EQ(second.system.node(), nodes[1].get());
    // The record holds N1 but nothing about the two finished steps of N2, so the index goes back
    // from 2 to 0.
    EXPECT_EQ(second.system.stepIndex(), 0);
    second.Frame();
    EXPECT_EQ(second.system.stepIndex(), 1);
    second.Frame();
    EXPECT_EQ(second.system.stepIndex(), 2);
    EXPECT_EQ(Probe(nodes[0], 0).polls, 0);
    EXPECT_EQ(second.system.dataController()->CompletedNodes(), Lines{"N1"});
}

TEST(TutorialFlow, ADestroyedSystemLetsGoOfItsLiveStep) {
    TempDirectory dir;
    const auto nodes = Nodes(1, 2);
    {
        World w(dir.path(), nodes);
        w.system.Begin();
        ASSERT_TRUE(nodes[0]->steps[0]->CompleteEvent.HasSubscribers());
        // w.system refers to a component of this object, so it must not be used after this call.
        // The step is checked through nodes, which outlives the World.
        w.engine.scene().Destroy(w.system.object());
        w.Frame();
    }
    EXPECT_FALSE(nodes[0]->steps[0]->CompleteEvent.HasSubscribers());
}

TEST(TutorialFlow, BeginningAgainNeverSubscribesAStepTwice) {
    TempDirectory dir;
    const auto nodes = Nodes(1, 2);
    World w(dir.path(), nodes);
    w.system.Begin();
    w.system.Begin();
    // With two subscriptions, one completion would run the hand-over twice and move past N1.1
    // without playing it.
    EXPECT_EQ(nodes[0]->steps[0]->CompleteEvent.subscriberCount(), 1u);
    Probe(nodes[0], 0).ready = true;
    w.Frame();
    EXPECT_EQ(w.system.stepIndex(), 1); // one hand-over, not two
}

TEST(TutorialFlow, TestStepOnlyRecordsItsArguments) {
    TempDirectory dir;
    const auto nodes = Nodes(1, 1);
    World w(dir.path(), nodes);
    w.system.TestStep(nodes[0].get(), nodes[0]->steps[0].get());
    EXPECT_EQ(w.system.debugNode, nodes[0].get());
    EXPECT_EQ(w.system.debugStep, nodes[0]->steps[0].get());
    // The two debug fields are set, but the step is not started: no step goes live and the
    // tutorial does not count as begun.
    EXPECT_FALSE(w.system.begun());
    EXPECT_EQ(w.system.liveStep(), nullptr);
}
