/*
 * Runs small controllers frame by frame and checks which state an animator is in and how far it
 * has played. The tests rest on one order within a frame: transitions are tested first, against
 * the time reached so far, and then the state, old or newly entered, plays the frame's time.
 * Parameters set between frames are therefore seen by the very next frame. Times are compared in
 * normalised units, where 1 is one length of the state's clip, and most frame times are chosen so
 * that the sums can be worked out by hand.
 */
#include "AnimFixture.h"

using namespace platform;
using namespace platform::test;

using AnimatorTransitions = Animated;
using M = AnimatorConditionMode;
using PT = AnimatorParameterType;

TEST_F(AnimatorTransitions, EachKindOfConditionFollowsItsParameter) {
    struct Case {
        const char* what;
        AnimatorParameter parameter;
        AnimatorCondition condition;
        void (*fail)(Animator&);
        void (*pass)(Animator&);
    };
    // Numeric cases sit on the limit to show that Greater and Less are strict: 0.5 is not greater
    // than 0.5, but 0.51 is. Conditions carry their threshold as a float even for an int
    // parameter. The "bool is false" case starts its parameter at true, through the last field,
    // because a default of false would satisfy IfNot from the start.
    const Case cases[] = {
        {"bool is true",
         {"Walk", PT::Bool},
         {M::If, "Walk"},
         [](Animator& a) { a.SetBool("Walk", false); },
         [](Animator& a) { a.SetBool("Walk", true); }},
        {"bool is false",
         {"Walk", PT::Bool, 0.f, 0, true},
         {M::IfNot, "Walk"},
         [](Animator& a) { a.SetBool("Walk", true); },
         [](Animator& a) { a.SetBool("Walk", false); }},
        {"float greater",
         {"MoveZ", PT::Float},
         {M::Greater, "MoveZ", 0.5f},
         [](Animator& a) { a.SetFloat("MoveZ", 0.5f); },
         [](Animator& a) { a.SetFloat("MoveZ", 0.51f); }},
        {"float less",
         {"MoveZ", PT::Float},
         {M::Less, "MoveZ", -0.5f},
         [](Animator& a) { a.SetFloat("MoveZ", -0.5f); },
         [](Animator& a) { a.SetFloat("MoveZ", -0.6f); }},
        {"int equals",
         {"AttackNumber", PT::Int},
         {M::Equals, "AttackNumber", 1.f},
         [](Animator& a) { a.SetInteger("AttackNumber", 0); },
         [](Animator& a) { a.SetInteger("AttackNumber", 1); }},
        {"int not equal",
         {"AttackNumber", PT::Int},
         {M::NotEqual, "AttackNumber", 0.f},
         [](Animator& a) { a.SetInteger("AttackNumber", 0); },
         [](Animator& a) { a.SetInteger("AttackNumber", 2); }},
        {"int greater",
         {"AttackNumber", PT::Int},
         {M::Greater, "AttackNumber", 2.f},
         [](Animator& a) { a.SetInteger("AttackNumber", 2); },
         [](Animator& a) { a.SetInteger("AttackNumber", 3); }},
        {"int less",
         {"AttackNumber", PT::Int},
         {M::Less, "AttackNumber", 2.f},
         [](Animator& a) { a.SetInteger("AttackNumber", 2); },
         [](Animator& a) { a.SetInteger("AttackNumber", 1); }},
        {"trigger set",
         {"AttackState", PT::Trigger},
         {M::If, "AttackState"},
         [](Animator& a) { a.ResetTrigger("AttackState"); },
         [](Animator& a) { a.SetTrigger("AttackState"); }},
    };
    for (const Case& c : cases) {
        AnimatorController ctl;
        ctl.parameters = {c.parameter};
        ctl.states = {Clip("Idle", 1.f, true, {}, {To("Target", {c.condition})}),
                      Clip("Target", 1.f, true)};
        ctl.defaultState = "Idle";
        Animator& a = Make(ctl, c.what);
        // The failing value gets three frames in which Idle must hold, so the move to Target after
        // pass can only come from the changed parameter.
        c.fail(a);
        Frames(3, 0.1f);
        EXPECT_EQ(a.currentStateName(), "Idle") << c.what;
        c.pass(a);
        engine.RunFrame(0.1f);
        EXPECT_EQ(a.currentStateName(), "Target") << c.what << ": seen in the same frame";
    }
}

TEST_F(AnimatorTransitions, AllConditionsMustHoldAndTheFirstTransitionThatHoldsIsTaken) {
    AnimatorController ctl;
    ctl.parameters = {{"Walk", PT::Bool}, {"Run", PT::Bool}};
    // With both bools set, the transition to Walk fails on its second condition although its first
    // holds. Run and Never then have the same condition, so only their order in the list decides
    // between them.
    ctl.states = {Clip("Idle", 1.f, true, {},
                       {To("Walk", {{M::If, "Walk"}, {M::IfNot, "Run"}}),
                        To("Run", {{M::If, "Run"}}), To("Never", {{M::If, "Run"}})}),
                  Clip("Walk", 1.f, true), Clip("Run", 1.f, true), Clip("Never", 1.f, true)};
    ctl.defaultState = "Idle";
    Animator& a = Make(ctl);
    a.SetBool("Walk", true);
    a.SetBool("Run", true);
    engine.RunFrame(0.1f);
    EXPECT_EQ(a.currentStateName(), "Run");
}

TEST_F(AnimatorTransitions, ATriggerIsConsumedOnlyByTheTransitionThatTakesIt) {
    AnimatorController ctl;
    ctl.parameters = {{"AttackState", PT::Trigger}, {"Armed", PT::Bool}};
    ctl.states = {
        Clip("Idle", 1.f, true, {}, {To("Attack", {{M::If, "AttackState"}, {M::If, "Armed"}})}),
        Clip("Attack", 0.5f, false, {}, {AtEnd("Idle")})};
    ctl.defaultState = "Idle";
    Animator& a = Make(ctl);

    a.SetTrigger("AttackState");
    // The trigger alone satisfies one of the two conditions. Five frames of testing it must not
    // use it up, or arming later would find nothing to fire the attack.
    Frames(5, 0.1f);
    EXPECT_EQ(a.currentStateName(), "Idle") << "Armed is false";
    EXPECT_TRUE(a.GetTrigger("AttackState")) << "not used, so still set";

    a.SetBool("Armed", true);
    engine.RunFrame(0.1f);
    EXPECT_EQ(a.currentStateName(), "Attack");
    EXPECT_FALSE(a.GetTrigger("AttackState")) << "consumed by the transition";

    // The attack plays once and goes back; with the trigger used up it stays idle.
    Frames(10, 0.1f);
    // Ten frames of 0.1 s are twice the 0.5 s clip, which leaves time for the exit transition.
    // Armed is still true here, so a trigger left set would start a second attack.
    EXPECT_EQ(a.currentStateName(), "Idle");
    Frames(10, 0.1f);
    EXPECT_EQ(a.currentStateName(), "Idle");

    // A trigger reset before it was used does nothing.
    a.SetTrigger("AttackState");
    a.ResetTrigger("AttackState");
    engine.RunFrame(0.1f);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTransitions, AnyStateTransitionsComeFirstAndRestartTheirStateOnlyWhenAllowed) {
    AnimatorController ctl;
    ctl.parameters = {{"Sitting", PT::Bool}, {"Hit", PT::Trigger}};
    // This one keeps the canTransitionToSelf that To() gives it, while hit turns it on; the two
    // differ in that flag to show both behaviours.
    AnimatorTransition sit = To("Sit", {{M::If, "Sitting"}});
    AnimatorTransition hit = To("Hurt", {{M::If, "Hit"}});
    hit.canTransitionToSelf = true;
    ctl.anyStateTransitions = {sit, hit};
    // Idle has its own transition on the same parameter as sit, so the state reached tells which
    // list was tested first.
    ctl.states = {Clip("Idle", 1.f, true, {}, {To("Idle2", {{M::If, "Sitting"}})}),
                  Clip("Idle2", 1.f, true), Clip("Sit", 1.f, true), Clip("Hurt", 1.f, true)};
    ctl.defaultState = "Idle";
    Animator& a = Make(ctl);
    a.SetBool("Sitting", true);
    engine.RunFrame(0.25f);
    EXPECT_EQ(a.currentStateName(), "Sit") << "any-state transitions are tested first";
    Frames(3, 0.25f);
    EXPECT_EQ(a.currentStateName(), "Sit");
    // Sit plays 0.25 s in the frame that enters it and 0.75 s in the next three. Sitting stays
    // true throughout, so a restart in each frame would leave the time at 0.25.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.f) << "a transition to itself is not allowed: no restart";

    // Sitting has to go off first: sit is listed before hit and would otherwise pull the animator
    // out of Hurt again in the following frame.
    a.SetBool("Sitting", false);
    a.SetTrigger("Hit");
    engine.RunFrame(0.25f);
    EXPECT_EQ(a.currentStateName(), "Hurt");
    engine.RunFrame(0.25f);
    a.SetTrigger("Hit");
    engine.RunFrame(0.25f);
    // Hurt had reached 0.5 before the second Hit. The restart sets it to 0 and the same frame
    // plays 0.25 s; without the restart it would read 0.75.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f) << "allowed to restart itself";
}

TEST_F(AnimatorTransitions, ExitTimeWaitsForTheNormalisedTimeAndOffsetSetsTheStart) {
    AnimatorController ctl;
    AnimatorTransition back = AtEnd("Idle", 1.f);
    // The offset is in normalised time of the state being entered: 0.5 of the 2 s Idle clip starts
    // it at 1 s.
    back.offset = 0.5f;
    ctl.states = {Clip("Idle", 2.f, true, {}, {AtEnd("Wave", 0.75f)}),
                  Clip("Wave", 1.f, false, {}, {back})};
    ctl.defaultState = "Idle";
    Animator& a = Make(ctl);
    // The sixth frame reaches the exit time exactly, but its transitions were tested before that,
    // at 1.25 s. The seventh frame sees 0.75 and leaves.
    Frames(6, 0.25f); // Idle at 1.5 s = 0.75 of its clip
    EXPECT_EQ(a.currentStateName(), "Idle");
    engine.RunFrame(0.25f);
    EXPECT_EQ(a.currentStateName(), "Wave");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f) << "the new state plays in the frame it is entered";
    Frames(3, 0.25f);
    EXPECT_EQ(a.currentStateName(), "Wave");
    engine.RunFrame(0.25f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    // The entering frame adds 0.25 s to the offset, which is 0.125 of a 2 s clip.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f + 0.125f);
}

TEST_F(AnimatorTransitions, PlayingAStateByNameSetsItsNameAndNormalisedTimeAtOnce) {
    AnimatorController ctl;
    ctl.states = {Clip("Idle", 1.f, true), Clip("Walk", 2.f, true), Clip("Fall", 0.5f, false)};
    ctl.defaultState = "Idle";
    Animator& a = Make(ctl);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(a.normalizedTime(), 0.f);

    // The third argument is a normalised start time, so Walk begins 1 s into its 2 s clip. Each
    // frame of 0.25 s then adds 0.125: one gives 0.625, and six more add 0.75 to make 1.375.
    ASSERT_TRUE(a.Play("Walk", 0, 0.5f));
    EXPECT_EQ(a.currentStateName(), "Walk");
    EXPECT_TRUE(a.IsCurrentState("Walk"));
    EXPECT_EQ(a.currentStateId(), Animator::StringToHash("Walk"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    engine.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.625f);
    Frames(6, 0.25f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.375f) << "counts on while it loops";

    // Speed scales time; the state's own speed multiplies it.
    a.speed = 2.f;
    ASSERT_TRUE(a.Play(Animator::StringToHash("Fall")));
    engine.RunFrame(0.125f);
    // At speed 2, a frame of 0.125 s plays 0.25 s, half of the 0.5 s clip. Four more frames add 2,
    // which gives the 2.5 below.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    Frames(4, 0.125f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 2.5f) << "a clip that does not loop counts on past 1";
    a.speed = 0.f;
    Frames(4, 0.125f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 2.5f);
    // Game time scaled to 0: the animator stands too, even at speed 1.
    a.speed = 1.f;
    engine.mutableTime().timeScale = 0.f;
    Frames(4, 0.125f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 2.5f);
    engine.mutableTime().timeScale = 1.f;

    LogCapture log(engine.log());
    EXPECT_FALSE(a.Play("Swim"));
    EXPECT_TRUE(log.ContainsError("no state"));
    EXPECT_EQ(a.currentStateName(), "Fall");
}

TEST_F(AnimatorTransitions, ParametersWorkByNameAndByIdAndWrongOnesAreReported) {
    AnimatorController ctl;
    ctl.parameters = {
        {"Walk", PT::Bool}, {"MoveX", PT::Float, 0.25f}, {"AttackNumber", PT::Int, 0.f, 3}};
    ctl.states = {Clip("Idle", 1.f, true)};
    ctl.defaultState = "Idle";
    Animator& a = Make(ctl);
    // Being checked at compile time, this also needs StringToHash to stay constexpr. Ids are
    // signed, as the negative one for Attack shows, so a negative id is not an error value.
    static_assert(Animator::StringToHash("Walk") == 583849776, "the id of a name never changes");
    EXPECT_EQ(Animator::StringToHash("Attack"), -1951845603);

    EXPECT_FLOAT_EQ(a.GetFloat("MoveX"), 0.25f) << "defaults from the controller";
    EXPECT_EQ(a.GetInteger(Animator::StringToHash("AttackNumber")), 3);
    EXPECT_TRUE(a.SetBool(Animator::StringToHash("Walk"), true));
    EXPECT_TRUE(a.GetBool("Walk"));

    LogCapture log(engine.log());
    EXPECT_FALSE(a.SetBool("Run", true));
    EXPECT_TRUE(log.ContainsError("no bool parameter 'Run'"));
    // A name that exists is not enough; the setter's type must match the parameter's. The refused
    // call returns false and leaves the bool at true, which is checked further down.
    EXPECT_FALSE(a.SetFloat("Walk", 1.f)) << "Walk is a bool";
    EXPECT_TRUE(log.ContainsError("no float parameter 'Walk'"));
    EXPECT_FALSE(a.SetTrigger(12345));
    EXPECT_TRUE(log.ContainsError("with id 12345"));
    EXPECT_TRUE(a.GetBool("Walk")) << "left alone";

    // Giving the controller again starts over from its defaults and default state.
    ASSERT_TRUE(a.SetController(a.controller));
    EXPECT_FALSE(a.GetBool("Walk"));
}

TEST_F(AnimatorTransitions, ADampedFloatApproachesItsTargetWithoutOvershooting) {
    AnimatorController ctl;
    ctl.parameters = {{"MoveX", PT::Float}};
    ctl.states = {Clip("Idle", 1.f, true)};
    ctl.defaultState = "Idle";
    Animator& a = Make(ctl);
    float previous = 0.f;
    float atDampTime = 0.f;
    for (int i = 1; i <= 120; ++i) {
        // Damping happens in the call itself, with the step passed in, so no frame has to run. The
        // arguments are the target, the damp time and the step.
        a.SetFloat("MoveX", 1.f, 0.2f, 1.f / 60.f);
        const float v = a.GetFloat("MoveX");
        EXPECT_GE(v, previous);
        EXPECT_LE(v, 1.f);
        previous = v;
        // Twelve steps of 1/60 s make 0.2 s, exactly the damp time. By then the value should be
        // well on its way but not there; after 120 steps, ten damp times, it must be all but equal
        // to the target.
        if (i == 12) atDampTime = v;
    }
    EXPECT_GT(atDampTime, 0.4f);
    EXPECT_LT(atDampTime, 0.9f);
    EXPECT_GT(previous, 0.999f);
}

TEST_F(AnimatorTransitions, ADisabledAnimatorStandsStillAndKeepsItsState) {
    AnimatorController ctl;
    ctl.states = {Clip("Idle", 1.f, true)};
    ctl.defaultState = "Idle";
    Animator& a = Make(ctl);
    engine.RunFrame(0.25f);
    a.SetEnabled(false);
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
    a.object().SetActive(true);
    a.SetEnabled(true);
    engine.RunFrame(0.25f);
    // The second spent disabled is not made up afterwards: play resumes at 0.25 and adds one
    // frame.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    a.object().SetActive(false);
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    // The service does not count an animator whose object is inactive.
    EXPECT_EQ(service.animatorCount(), 0u);
}
