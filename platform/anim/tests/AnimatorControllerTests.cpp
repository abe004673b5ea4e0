/*
 * Checks which animator controllers are accepted and when an accepted one starts to play. One
 * small valid controller is the base: the first test breaks a fresh copy in one place at a time
 * and looks for the reason in the text the check returns, where an empty text means valid. It then
 * hands a broken controller to an animator that is already playing, which must log the error and
 * play on. The second test assigns a controller during a scene load and expects it to take effect
 * once the load ends.
 */
#include "AnimFixture.h"

#include <gmock/gmock.h>

using namespace platform;
using namespace platform::test;

using AnimatorControllerCheck = Animated;
using M = AnimatorConditionMode;
using PT = AnimatorParameterType;

namespace {
// The cases below reach into this by index, so its shape matters: states[0] needs an event and a
// transition with a condition, and states[1] a transition whose condition is all that can fire it.
// Hit is used by no transition here, but one case needs a trigger to pair with a wrong mode.
AnimatorController Good() {
    AnimatorController c;
    c.SetAssetName("character");
    c.parameters = {{"Walk", PT::Bool}, {"Speed", PT::Float}, {"Hit", PT::Trigger}};
    c.states = {Clip("Idle", 1.f, true, {{0.5f, "Attack"}}, {To("Walk", {{M::If, "Walk"}})}),
                Clip("Walk", 1.f, true, {}, {To("Idle", {{M::IfNot, "Walk"}})})};
    c.defaultState = "Idle";
    return c;
}
} // namespace

TEST_F(AnimatorControllerCheck, ABrokenControllerIsRefusedWithTheReason) {
    EXPECT_EQ(CheckAnimatorController(Good()), "");
    struct Case {
        const char* expected;
        void (*breakIt)(AnimatorController&);
    };
    const Case cases[] = {
        {"no states", [](AnimatorController& c) { c.states.clear(); }},
        {"default state 'Run'", [](AnimatorController& c) { c.defaultState = "Run"; }},
        {"'Walk' is listed twice", [](AnimatorController& c) { c.parameters.push_back({"Walk"}); }},
        {"state 'Idle' is listed twice",
         [](AnimatorController& c) { c.states.push_back(c.states[0]); }},
        {"length of 0", [](AnimatorController& c) { c.states[0].length = 0.f; }},
        {"negative speed", [](AnimatorController& c) { c.states[0].speed = -1.f; }},
        {"outside the clip", [](AnimatorController& c) { c.states[0].events[0].time = 1.5f; }},
        {"names no method", [](AnimatorController& c) { c.states[0].events[0].function.clear(); }},
        {"unknown state 'Run'",
         [](AnimatorController& c) { c.states[0].transitions[0].destination = "Run"; }},
        {"unknown parameter 'Run'",
         [](AnimatorController& c) { c.states[0].transitions[0].conditions[0].parameter = "Run"; }},
        {"type does not allow",
         [](AnimatorController& c) { c.states[0].transitions[0].conditions[0].mode = M::Greater; }},
        {"type does not allow",
         [](AnimatorController& c) {
             // IfNot is accepted for the bool Walk in Good(), so it is the trigger type of Hit
             // that gets this refused.
             c.anyStateTransitions.push_back(To("Idle", {{M::IfNot, "Hit"}}));
         }},
        {"neither a condition nor an exit time",
         [](AnimatorController& c) { c.states[1].transitions[0].conditions.clear(); }},
    };
    // Good() is built anew for each case, so a fault from one case cannot be reported in the next.
    for (const Case& c : cases) {
        AnimatorController broken = Good();
        c.breakIt(broken);
        EXPECT_THAT(CheckAnimatorController(broken), ::testing::HasSubstr(c.expected));
    }

    Animator& a = Make(Good());
    AnimatorController broken = Good();
    broken.defaultState = "Run";
    LogCapture log(engine.log());
    EXPECT_FALSE(a.SetController(&Keep(broken)));
    EXPECT_TRUE(log.ContainsError("controller 'character' cannot be played"));
    EXPECT_EQ(a.currentStateName(), "Idle") << "keeps what it played";
}

TEST_F(AnimatorControllerCheck, AControllerSetBeforeWakingIsPlayedFromItsDefaultState) {
    engine.scene().BeginLoad();
    SceneObject& o = engine.scene().CreateObject("loaded");
    Animator& a = o.AddComponent<Animator>();
    a.controller = AssetRef(&Keep(Good()));
    EXPECT_FALSE(a.hasController());
    engine.scene().EndLoad();
    EXPECT_TRUE(a.hasController());
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.SetBool("Walk", true);
    engine.RunFrame(0.1f);
    EXPECT_EQ(a.currentStateName(), "Walk");

    // Without a controller an animator plays nothing and answers harmlessly.
    Animator& empty = engine.scene().CreateObject("empty").AddComponent<Animator>();
    engine.RunFrame(0.1f);
    EXPECT_EQ(empty.currentStateName(), "");
    EXPECT_EQ(empty.normalizedTime(), 0.f);
}
