/*
 * Checks the order of calls in a frame, the switching rules, sub-machines, and transition lists
 * that change while in use. Many tests follow one pattern: build states that write to a journal,
 * construct the machine, clear the journal so that the entry calls drop out, run a frame and
 * compare the exact sequence. The tests keep their own shared pointers to scripted conditions and
 * timers, so they can set an answer or read the time left while the transitions use the same
 * objects. States are locals or fixture members, because the machine only points to them.
 */
#include "Recording.h"

#include "statemachine/RandomStateTransition.h"
#include "statemachine/StateMachine.h"
#include "statemachine/StateTransition.h"
#include "statemachine/conditions/FuncCondition.h"
#include "statemachine/conditions/TemporaryCondition.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace StateMachine;
using namespace StateMachine::Testing;
using ::StateMachine::Conditions::FuncCondition;
using ::StateMachine::Conditions::TemporaryCondition;
using ::testing::ElementsAre;

namespace {

// The journal comes first because the other members take its address. The two conditions belong to
// no state until a test adds them in a transition.
struct TwoStates : ::testing::Test {
    Journal journal;
    RecordingState a{journal, "A"};
    RecordingState b{journal, "B"};
    std::shared_ptr<ScriptedCondition> first = std::make_shared<ScriptedCondition>(journal, "c1");
    std::shared_ptr<ScriptedCondition> second = std::make_shared<ScriptedCondition>(journal, "c2");
};

TEST_F(TwoStates, ConstructionEntersTheStateThenInitialisesItsConditions) {
    a.AddTransition(std::make_shared<StateTransition>(b, first));
    ::StateMachine::StateMachine machine(a);
    // Construction goes through SetState(). With no current state the exit half is skipped,
    // leaving just the enter code and then the conditions.
    EXPECT_THAT(journal, ElementsAre("A.Enter", "c1.Init"));
    EXPECT_EQ(&machine.CurrentState(), &a);
}

TEST_F(TwoStates, TheEarlierSatisfiedTransitionFiresAndLaterConditionsAreNotTicked) {
    a.AddTransition(std::make_shared<StateTransition>(b, first));
    // Leads back to A, so if the later transition won, the machine would end in A and fail the
    // last check.
    a.AddTransition(std::make_shared<StateTransition>(a, second));
    ::StateMachine::StateMachine machine(a);
    first->answer = true;
    second->answer = true;
    journal.clear();

    machine.Tick();

    // No Tick of A or B in the firing frame; c2 is never touched but de-initialised.
    EXPECT_THAT(journal, ElementsAre("c1.Tick", "c1.Satisfied?", "A.Exit", "c1.DeInit", "c2.DeInit",
                                     "B.Enter"));
    EXPECT_EQ(&machine.CurrentState(), &b);
}

TEST_F(TwoStates, WithoutASatisfiedConditionTheStateTicksAfterEveryConditionWasAsked) {
    a.AddTransition(std::make_shared<StateTransition>(b, first));
    a.AddTransition(std::make_shared<StateTransition>(b, second));
    ::StateMachine::StateMachine machine(a);
    journal.clear();
    machine.Tick();
    // Each condition is ticked and asked before the next one is ticked; ticking and asking are not
    // two separate passes.
    EXPECT_THAT(journal,
                ElementsAre("c1.Tick", "c1.Satisfied?", "c2.Tick", "c2.Satisfied?", "A.Tick"));
}

TEST_F(TwoStates, AStateWithoutTransitionsTicksEveryFrame) {
    ::StateMachine::StateMachine machine(b);
    // With an empty list the evaluation loop has no steps, and each frame goes straight to the
    // state's own Tick().
    journal.clear();
    for (int i = 0; i < 3; ++i)
        machine.Tick();
    EXPECT_THAT(journal, ElementsAre("B.Tick", "B.Tick", "B.Tick"));
}

TEST_F(TwoStates, TheSubMachineTicksBeforeTheEvaluationAndFixedTicksAfterTheState) {
    Journal subJournal;
    RecordingState idle{journal, "Idle"};
    a.AddTransition(std::make_shared<StateTransition>(b, first));
    ::StateMachine::StateMachine machine(a);
    journal.clear();

    machine.CreateSubStateMachine(idle);
    EXPECT_THAT(journal, ElementsAre("Idle.Enter")); // entered at once
    journal.clear();

    first->answer = true;
    machine.Tick();
    EXPECT_THAT(journal, ElementsAre("Idle.Tick", "c1.Tick", "c1.Satisfied?", "A.Exit", "c1.DeInit",
                                     "B.Enter"));
    journal.clear();
    // The sub-machine belongs to the machine and not to state A, so it outlives the switch to B
    // and still gets its fixed step, now after B's.
    machine.FixedTick();
    EXPECT_THAT(journal, ElementsAre("B.FixedTick", "Idle.FixedTick"));
}

TEST_F(TwoStates, ReplacingTheSubMachineDoesNotExitTheEarlierOnesState) {
    RecordingState idle1{journal, "Idle1"};
    RecordingState idle2{journal, "Idle2"};
    ::StateMachine::StateMachine machine(a);
    machine.CreateSubStateMachine(idle1);
    journal.clear();
    // No call of the first sub-machine is in progress, so it is destroyed before this returns, and
    // no "Idle1.Exit" is written.
    machine.CreateSubStateMachine(idle2);
    EXPECT_THAT(journal, ElementsAre("Idle2.Enter"));
    journal.clear();
    machine.Tick();
    EXPECT_THAT(journal, ElementsAre("Idle2.Tick", "A.Tick"));
}

// A sub-machine state whose enter code replaces the very sub-machine it runs
// in: the replaced machine finishes the switch (its conditions are initialised)
// before it goes, and from then on only the new sub-machine ticks.
TEST_F(TwoStates, ASubMachineStateMayReplaceItsOwnMachineWhileItIsEntered) {
    RecordingState idle{journal, "Idle"};
    RecordingState fresh{journal, "Fresh"};
    ::StateMachine::StateMachine machine(a);
    struct Replacing : RecordingState {
        Replacing(Journal& j, ::StateMachine::StateMachine& owner, State& next)
            : RecordingState(j, "Replacing"), owner_(owner), next_(next) {}
        void OnStateEnter() override {
            RecordingState::OnStateEnter();
            // The old sub-machine's SetState() is still on the call stack here. Its running_ count
            // is above zero, so it is moved into its own self_ and lives until its outermost call
            // ends.
            owner_.CreateSubStateMachine(next_);
        }
        ::StateMachine::StateMachine& owner_;
        State& next_;
    } replacing{journal, machine, fresh};
    replacing.AddTransition(std::make_shared<StateTransition>(idle, second));
    idle.AddTransition(std::make_shared<StateTransition>(replacing, first));
    // Lets the owner's tick leave Idle in its first frame; the direct switch does not ask the
    // condition at all.
    first->answer = true;

    // Both the sub-machine's own tick and a direct switch from outside.
    for (const bool fromOutside : {false, true}) {
        SCOPED_TRACE(fromOutside ? "switched from outside" : "ticked by its owner");
        // Every round starts from a new sub-machine in Idle. In the second round it replaces the
        // Fresh one left by the first.
        machine.CreateSubStateMachine(idle);
        journal.clear();
        if (fromOutside)
            machine.subStateMachine()->SetState(replacing);
        else
            machine.Tick();
        // Searched for as a run within the journal because the routes differ around it: the
        // owner's tick also writes "c1.Tick" and "c1.Satisfied?" before it and "A.Tick" after it.
        // "c2.Init" follows "Fresh.Enter" because the old machine finishes its switch after the
        // nested call returns.
        const std::vector<std::string> switched{"Idle.Exit", "c1.DeInit", "Replacing.Enter",
                                                "Fresh.Enter", "c2.Init"};
        EXPECT_TRUE(std::search(journal.begin(), journal.end(), switched.begin(), switched.end()) !=
                    journal.end())
            << ::testing::PrintToString(journal);
        ASSERT_NE(machine.subStateMachine(), nullptr);
        EXPECT_EQ(&machine.subStateMachine()->CurrentState(), &fresh);
        journal.clear();
        machine.Tick();
        EXPECT_THAT(journal, ElementsAre("Fresh.Tick", "A.Tick"));
    }
}

TEST_F(TwoStates, FixedTickNeverEvaluatesTransitions) {
    a.AddTransition(std::make_shared<StateTransition>(b, first));
    ::StateMachine::StateMachine machine(a);
    // A single evaluation would be enough to switch to B, and it would also leave c1 entries in
    // the journal.
    first->answer = true;
    journal.clear();
    for (int i = 0; i < 3; ++i)
        machine.FixedTick();
    EXPECT_THAT(journal, ElementsAre("A.FixedTick", "A.FixedTick", "A.FixedTick"));
    EXPECT_EQ(&machine.CurrentState(), &a);
}

TEST(StateMachineSwitch, ATransitionToTheCurrentStateResetsItAndRestartsItsTimers) {
    Journal journal;
    RecordingState a{journal, "A"};
    platform::Time clock;
    clock.deltaTime = 0.5f;
    auto timer = std::make_shared<TemporaryCondition>(clock, 1.f);
    a.AddTransition(std::make_shared<StateTransition>(a, timer));
    ::StateMachine::StateMachine machine(a);
    journal.clear();

    machine.Tick(); // 0.5 left
    machine.Tick(); // 0 left: fires, back to full time
    // The only "A.Tick" comes from the first frame. In the second the transition fires, and a
    // firing frame ticks no state.
    EXPECT_THAT(journal, ElementsAre("A.Tick", "A.Exit", "A.Enter"));
    // SetState() de-initialises the state being left even when it is also the one being entered,
    // and that is what refills the timer.
    EXPECT_FLOAT_EQ(timer->remaining(), 1.f);
    journal.clear();
    // Goes from 1 to 0.5 and does not fire. Without the refill it would go from 0 to -0.5 and
    // switch again.
    machine.Tick();
    EXPECT_THAT(journal, ElementsAre("A.Tick"));
}

TEST(StateMachineSwitch, RemoveTransitionsDuringTickTakesEffectFromTheNextEvaluation) {
    Journal journal;
    RecordingState b{journal, "B"};
    struct Dropping : RecordingState {
        using RecordingState::RecordingState;
        void Tick() override {
            RecordingState::Tick();
            // By the time a state ticks, the evaluation loop of that frame is over, so the list is
            // not being walked here.
            RemoveTransitions();
        }
    } a{journal, "A"};
    bool go = false;
    a.AddTransition(
        std::make_shared<StateTransition>(b, std::make_shared<FuncCondition>([&] { return go; })));
    ::StateMachine::StateMachine machine(a);
    machine.Tick(); // A ticks and drops its transitions
    // The transition would fire on the next tick if it were still in the list.
    go = true;
    machine.Tick();
    EXPECT_EQ(&machine.CurrentState(), &a);
    EXPECT_TRUE(a.Transitions().empty());
}

TEST(StateMachineSwitch, AConditionMayDropItsStatesTransitionsWhileItIsEvaluated) {
    Journal journal;
    RecordingState a{journal, "A"};
    RecordingState b{journal, "B"};
    a.AddTransition(std::make_shared<StateTransition>(b, std::make_shared<FuncCondition>([&] {
                                                          // Drops the list's hold on the transition whose
                                                          // function is running right now. The machine's own
                                                          // shared pointer to it keeps the transition, its
                                                          // condition and this function alive until the loop
                                                          // step ends.
                                                          a.RemoveTransitions();
                                                          return false;
                                                      })));
    // Holds whenever it is asked, so a loop that kept to the length it read at the start would go
    // wrong here instead of ending early.
    a.AddTransition(
        std::make_shared<StateTransition>(b, std::make_shared<FuncCondition>([] { return true; })));
    ::StateMachine::StateMachine machine(a);
    journal.clear();
    machine.Tick(); // the second transition is gone before it is reached
    EXPECT_EQ(&machine.CurrentState(), &a);
    EXPECT_THAT(journal, ElementsAre("A.Tick"));
}

TEST(StateMachineSwitch, DeInitialisationStartsAgainWhenASubscriberRemovesATransition) {
    Journal journal;
    RecordingState a{journal, "A"};
    RecordingState b{journal, "B"};
    auto c1 = std::make_shared<ScriptedCondition>(journal, "c1");
    auto c2 = std::make_shared<ScriptedCondition>(journal, "c2");
    auto c3 = std::make_shared<ScriptedCondition>(journal, "c3");
    auto t1 = std::make_shared<StateTransition>(b, c1);
    auto t2 = std::make_shared<StateTransition>(b, c2);
    auto t3 = std::make_shared<StateTransition>(b, c3);
    a.AddTransition(t1);
    a.AddTransition(t2);
    a.AddTransition(t3);
    // The removal happens while A's transitions are being de-initialised, from inside t2's own
    // call; the local pointer keeps t2 alive through it. The pass then begins again at the front,
    // so a condition must tolerate being de-initialised twice in one exit.
    t2->transitionDeInitialized.Subscribe([&] { a.RemoveTransition(*t2); });
    ::StateMachine::StateMachine machine(a);
    journal.clear();
    machine.SetState(b);
    // t1 is de-initialised again in the second pass; t2 is gone from the list.
    EXPECT_THAT(journal, ElementsAre("A.Exit", "c1.DeInit", "c2.DeInit", "c1.DeInit", "c3.DeInit",
                                     "B.Enter"));
    EXPECT_EQ(a.Transitions().size(), 2u);
}

TEST(StateList, RemoveTransitionOfAnUnlistedTransitionDoesNothing) {
    Journal journal;
    RecordingState a{journal, "A"};
    auto c = std::make_shared<ScriptedCondition>(journal, "c");
    auto listed = std::make_shared<StateTransition>(a, c);
    // Has the same target and condition as the listed one, so removal has to go by the
    // transition's identity and not by its contents.
    StateTransition unlisted(a, c);
    a.AddTransition(listed);
    a.RemoveTransition(unlisted);
    ASSERT_EQ(a.Transitions().size(), 1u);
    a.RemoveTransition(*listed);
    EXPECT_TRUE(a.Transitions().empty());
}

TEST(RandomTransition, OneCandidateAlwaysLeadsToItSeveralAreEachReached) {
    Journal journal;
    RecordingState from{journal, "From"}, x{journal, "X"}, y{journal, "Y"}, z{journal, "Z"};
    platform::Random random(7);
    // One condition object can serve all the transitions below because it keeps no progress
    // between evaluations.
    auto always = std::make_shared<FuncCondition>([] { return true; });

    RandomStateTransition single(random, x, always);
    // With x as the sole candidate, every pick has to be x, however often it is asked.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(&single.StateTo(), &x);

    auto several = std::make_shared<RandomStateTransition>(random, x, always);
    several->AddNewState(y);
    several->AddNewState(z);
    from.AddTransition(several);
    x.AddTransition(std::make_shared<StateTransition>(from, always));
    y.AddTransition(std::make_shared<StateTransition>(from, always));
    z.AddTransition(std::make_shared<StateTransition>(from, always));
    ::StateMachine::StateMachine machine(from);
    // Repeated picks collapse in the set, so the final comparison asks which states were reached
    // and not how often.
    std::set<State*> reached;
    // With even, independent picks, the chance that one of three candidates is missed in 60 rounds
    // is below one in a billion. Each round takes two frames because a condition that always holds
    // fires one transition per frame, first away from From and then back.
    for (int i = 0; i < 60; ++i) {
        machine.Tick(); // From -> a random pick
        reached.insert(&machine.CurrentState());
        machine.Tick(); // back
    }
    EXPECT_EQ(reached, (std::set<State*>{&x, &y, &z}));
}

} // namespace
