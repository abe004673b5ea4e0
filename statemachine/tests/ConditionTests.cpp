/*
 * Checks when each kind of condition starts to hold, mostly on a condition by itself with a
 * hand-set clock: every Tick() then takes a known delta, and a test can name the exact evaluation
 * that should succeed. The conditions keep pointers or handles to the clock, owner, animator or
 * scene objects, so a test changes those between calls and asks again. One test runs a real
 * machine instead, to show that switching states is what resets the timers.
 */
#include "Recording.h"

#include "statemachine/StateMachine.h"
#include "statemachine/StateTransition.h"
#include "statemachine/conditions/AnimationFinishCondition.h"
#include "statemachine/conditions/DistanceCondition.h"
#include "statemachine/conditions/EventConditionConfiguration.h"
#include "statemachine/conditions/FuncCondition.h"
#include "statemachine/conditions/TemporaryAndFuncCondition.h"
#include "statemachine/conditions/TemporaryAndFuncConditionWithGettingReadyToLeave.h"
#include "statemachine/conditions/TemporaryCondition.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

using namespace StateMachine;
using namespace StateMachine::Conditions;
using namespace StateMachine::Testing;

namespace {

// Ticks a condition the way the machine does (Tick, then ask) and answers the
// number of evaluations until it first held, or -1.
int EvaluationsUntilSatisfied(StateCondition& c, int limit = 100) {
    // Counts from 1, so a condition that holds at its first evaluation gives 1. The condition is
    // not reset first: the count goes on from whatever progress it already has.
    for (int i = 1; i <= limit; ++i) {
        c.Tick();
        if (c.IsConditionSatisfied()) return i;
    }
    return -1;
}

struct TimerCase {
    float time;
    float delta;
    int expectedEvaluations;
};

TEST(TemporaryConditionTiming, HoldsWhenTheDeltasAddUpToTheTimeEqualityCounting) {
    // In the 0.5 and 0.25 rows the countdown lands on exactly zero, which still holds; a strict
    // comparison would need 5 and 9 evaluations there.
    const TimerCase cases[] = {
        {0.f, 0.1f, 1},  // satisfied at the first evaluation
        {2.f, 0.5f, 4},  // 0.5 * 4 == 2 exactly
        {2.f, 0.25f, 8}, // exact in binary as well
        {1.f, 0.3f, 4},  // 0.9 is not enough, 1.2 is
    };
    for (const auto& c : cases) {
        platform::Time clock;
        clock.deltaTime = c.delta;
        TemporaryCondition condition(clock, c.time);
        EXPECT_EQ(EvaluationsUntilSatisfied(condition), c.expectedEvaluations)
            << "time " << c.time << " delta " << c.delta;
    }
}

// TemporaryCondition with the same time and delta would hold one evaluation earlier, at 0.0.
TEST(TemporaryAndFuncConditionTiming, NeedsTheCountdownStrictlyBelowZero) {
    platform::Time clock;
    clock.deltaTime = 0.5f;
    TemporaryAndFuncCondition condition(
        clock, [] { return true; }, 1.f);
    // 0.5, 0.0 (not yet), -0.5 (holds)
    EXPECT_EQ(EvaluationsUntilSatisfied(condition), 3);
}

TEST(TemporaryAndFuncConditionTiming, ABreakInTheFunctionRestartsTheFullTime) {
    platform::Time clock;
    clock.deltaTime = 0.25f;
    bool holds = true;
    TemporaryAndFuncCondition condition(
        clock, [&] { return holds; }, 1.f);
    for (int i = 0; i < 3; ++i) { // 0.75 of the 1 s
        condition.Tick();
        ASSERT_FALSE(condition.IsConditionSatisfied());
    }
    // The countdown stands at 0.25 here and the false frame puts it back to 1. Had it only paused,
    // two more true frames would be enough.
    holds = false; // one frame of false
    condition.Tick();
    EXPECT_FALSE(condition.IsConditionSatisfied());
    holds = true;
    // A full second again, and then one more frame to go strictly below zero.
    EXPECT_EQ(EvaluationsUntilSatisfied(condition), 5);
}

TEST(TemporaryAndFuncConditionTiming, OnceHeldItStaysHeldUntilDeInitialised) {
    platform::Time clock;
    clock.deltaTime = 1.f;
    bool holds = true;
    TemporaryAndFuncCondition condition(
        clock, [&] { return holds; }, 0.5f);
    // One tick takes 0.5 to -0.5, so the condition holds at once.
    condition.Tick();
    ASSERT_TRUE(condition.IsConditionSatisfied());
    holds = false;
    // This false tick refills the countdown to 0.5 but leaves the flag set, and the flag alone is
    // the answer.
    condition.Tick();
    EXPECT_TRUE(condition.IsConditionSatisfied());
    condition.DeInitializeCondition();
    EXPECT_FALSE(condition.IsConditionSatisfied());
}

// Counts the notices, so that one call can be told from repeated ones.
struct CountingOwner : IPreparedForExit {
    void GettingReadyToLeave() override { ++calls; }
    int calls = 0;
};

TEST(GettingReadyToLeaveTiming, TellsTheOwnerOnceAndHoldsAfterTheLeaveTime) {
    platform::Time clock;
    clock.deltaTime = 0.5f;
    CountingOwner owner;
    bool holds = true;
    TemporaryAndFuncConditionWithGettingReadyToLeave condition(
        clock, [&] { return holds; }, owner, 1.f, 0.75f);
    // Function phase: 0.5, 0.0, -0.5 -> ready (leave countdown takes this tick: 0.25)
    condition.Tick();
    condition.Tick();
    EXPECT_EQ(owner.calls, 0);
    condition.Tick();
    EXPECT_EQ(owner.calls, 1);
    EXPECT_FALSE(condition.IsConditionSatisfied());
    holds = false;    // no longer matters
    condition.Tick(); // -0.25: holds
    EXPECT_TRUE(condition.IsConditionSatisfied());
    // Further ticks only take the leave countdown deeper below zero; the owner is not told again.
    for (int i = 0; i < 5; ++i)
        condition.Tick();
    EXPECT_EQ(owner.calls, 1);

    // A new stay tells the owner again, once.
    condition.DeInitializeCondition();
    EXPECT_FALSE(condition.IsConditionSatisfied());
    holds = true;
    // Three ticks for the function phase and two for the leave phase, with the third tick shared:
    // 3 + 2 - 1 = 4.
    EXPECT_EQ(EvaluationsUntilSatisfied(condition), 4);
    EXPECT_EQ(owner.calls, 2);
}

TEST(GettingReadyToLeaveTiming, ABreakInTheFirstPhaseRestartsIt) {
    platform::Time clock;
    clock.deltaTime = 0.5f;
    CountingOwner owner;
    // Works as a tick counter because Tick() asks the function exactly once, whichever phase it is
    // in.
    int frame = 0;
    TemporaryAndFuncConditionWithGettingReadyToLeave condition(
        clock, [&] { return ++frame != 2; }, owner, 0.75f, 0.f);
    // frame 1: 0.25; frame 2: false -> 0.75; frame 3: 0.25; frame 4: -0.25 -> ready,
    // leave countdown 0 - 0.5 < 0 -> holds in the same tick.
    EXPECT_EQ(EvaluationsUntilSatisfied(condition), 4);
    EXPECT_EQ(owner.calls, 1);
}

TEST(DistanceConditionRule, ExactlyMaxDistanceApartDoesNotHold) {
    platform::Engine engine;
    auto& first = engine.scene().CreateObject("first");
    auto& second = engine.scene().CreateObject("second");
    first.transform().SetPosition({1.f, 2.f, 3.f});
    DistanceCondition condition(first, second, 5.f);
    // The offsets from the first object are (3, 4, 0) with length 5, (3, 4, -0.1) with about
    // 5.001, (2.9, 3.9, 0) with about 4.86, and zero.
    const struct {
        platform::Vec3 position;
        bool holds;
    } cases[] = {
        {{4.f, 6.f, 3.f}, false},  // 3-4-5: exactly 5
        {{4.f, 6.f, 2.9f}, false}, // just over 5 (height counts)
        {{3.9f, 5.9f, 3.f}, true}, // just under
        {{1.f, 2.f, 3.f}, true},   // same place
    };
    for (const auto& c : cases) {
        second.transform().SetPosition(c.position);
        EXPECT_EQ(condition.IsConditionSatisfied(), c.holds);
    }
    // The last row left both objects in the same place, which holds, so the false below can only
    // come from the destroyed object.
    engine.scene().DestroyImmediate(second);
    EXPECT_FALSE(condition.IsConditionSatisfied());
}

struct FakeAnimator : AnimatorStateQuery {
    // The view points into name and is good only until name is next assigned; the condition
    // compares it at once and does not keep it.
    std::string_view CurrentStateName() const override { return name; }
    float CurrentNormalizedTime() const override { return time; }
    std::string name;
    float time = 0.f;
};

TEST(AnimationFinishConditionRule, NeedsTheNamedStatePastTheFinishTime) {
    FakeAnimator animator;
    AnimationFinishCondition condition(animator, "Attack", 0.9f);
    // The 0.9 row equals the finish time exactly and must not hold. A time above 1, as in the last
    // row, still counts as past the finish, while Idle fails on its name however long it has
    // played.
    const struct {
        const char* state;
        float time;
        bool holds;
    } cases[] = {
        {"Attack", 0.5f, false}, {"Attack", 0.9f, false}, {"Attack", 0.95f, true},
        {"Idle", 5.f, false},    {"Attack", 3.f, true},
    };
    for (const auto& c : cases) {
        animator.name = c.state;
        animator.time = c.time;
        EXPECT_EQ(condition.IsConditionSatisfied(), c.holds) << c.state << " " << c.time;
    }
}

TEST(TimedConditionsInAMachine, LeavingAndReenteringRestartsEveryTimer) {
    platform::Time clock;
    clock.deltaTime = 0.25f;
    Journal journal;
    RecordingState a{journal, "A"}, b{journal, "B"};
    CountingOwner owner;
    bool toB = false, toA = false;
    auto timer = std::make_shared<TemporaryCondition>(clock, 1.f);
    auto funcTimer = std::make_shared<TemporaryAndFuncCondition>(
        clock, [] { return true; }, 1.f);
    auto leave = std::make_shared<TemporaryAndFuncConditionWithGettingReadyToLeave>(
        clock, [] { return true; }, owner, 1.f, 1.f);
    // First in A's list, so when toB is set this transition fires before any timer is ticked in
    // that frame.
    a.AddTransition(
        std::make_shared<StateTransition>(b, std::make_shared<FuncCondition>([&] { return toB; })));
    a.AddTransition(std::make_shared<StateTransition>(b, timer));
    a.AddTransition(std::make_shared<StateTransition>(b, funcTimer));
    a.AddTransition(std::make_shared<StateTransition>(b, leave));
    b.AddTransition(
        std::make_shared<StateTransition>(a, std::make_shared<FuncCondition>([&] { return toA; })));
    ::StateMachine::StateMachine machine(a);

    for (int i = 0; i < 3; ++i)
        machine.Tick(); // 0.75 s of each timer
    // The timers have 0.25 s left at this point; leaving A must put all three back to full.
    toB = true;
    machine.Tick();
    toB = false;
    ASSERT_EQ(&machine.CurrentState(), &b);
    toA = true;
    machine.Tick();
    toA = false;
    ASSERT_EQ(&machine.CurrentState(), &a);
    // Full time again: the 1 s timer needs four more frames, not one.
    for (int i = 0; i < 3; ++i) {
        machine.Tick();
        ASSERT_EQ(&machine.CurrentState(), &a) << i;
    }
    // The fourth frame brings the plain timer to exactly 0, which is enough for it. It fires
    // before the two later transitions are ticked.
    machine.Tick();
    EXPECT_EQ(&machine.CurrentState(), &b);
    // The leave condition tells its owner at its fifth tick and gets three in each stay. Without
    // the reset, the second stay would have reached five.
    EXPECT_EQ(owner.calls, 0); // never got that far
}

TEST(EventConditionConfigurationRule, InvokeRaisesTheActionForEachSubscriber) {
    EventConditionConfiguration config;
    config.Invoke(); // no subscriber: nothing
    int calls = 0;
    config.action.Subscribe([&] { ++calls; });
    config.action.Subscribe([&] { calls += 10; });
    // The two steps differ, so a subscriber left out would show as 1 or 10 instead of 11.
    config.Invoke();
    EXPECT_EQ(calls, 11);
}

} // namespace
