#include "AnimFixture.h"

#include <cmath>

using namespace platform;
using namespace platform::test;

using AnimationEvents = Animated;

TEST_F(AnimationEvents, AnEventFiresOncePerLoopTwiceAsOftenAtSpeedTwoAndNeverAtSpeedZero) {
    struct Case {
        float speed;
        float frame; // seconds
        int frames;
        int expected;
    };
    const Case cases[] = {
        {1.f, 1.f / 60.f, 600, 10}, // 10 s of a 1 s loop
        {2.f, 1.f / 60.f, 600, 20}, {0.f, 1.f / 60.f, 600, 0}, {0.5f, 1.f / 60.f, 600, 5},
        {8.f, 0.25f, 10, 20}, // two loops crossed in every frame: both crossings fire
        {40.f, 0.25f, 4, 40},
    };
    for (const Case& c : cases) {
        Swinger* swinger = nullptr;
        Animator& a = Looping(1.f, 0.5f, swinger);
        a.speed = c.speed;
        Frames(c.frames, c.frame);
        EXPECT_EQ(swinger->hits, c.expected) << "speed " << c.speed << ", frames of " << c.frame;
        engine.scene().DestroyImmediate(a.object());
    }
}

TEST_F(AnimationEvents, AnEventFiresInTheFrameThatReachesItsTime) {
    struct Case {
        float at;       // event time, seconds into a 1 s loop
        int firstFrame; // 1-based frame of 0.25 s whose play window [t, t + 0.25) holds it
    };
    const Case cases[] = {{0.f, 1}, {0.1f, 1}, {0.25f, 2}, {0.5f, 3}, {0.99f, 4}, {1.f, 5}};
    for (const Case& c : cases) {
        Swinger* swinger = nullptr;
        Animator& a = Looping(1.f, c.at, swinger);
        float seenAt = -1.f;
        swinger->onAttack = [&] {
            if (seenAt < 0.f) seenAt = a.normalizedTime();
        };
        int frame = 0;
        while (swinger->hits == 0 && frame < 10) {
            engine.RunFrame(0.25f);
            ++frame;
        }
        EXPECT_EQ(frame, c.firstFrame) << "event at " << c.at;
        EXPECT_FLOAT_EQ(seenAt, frame * 0.25f) << "handlers see the time the frame reached";
        // Exactly once in every loop after that.
        Frames(8, 0.25f);
        EXPECT_EQ(swinger->hits, 3) << "event at " << c.at;
        engine.scene().DestroyImmediate(a.object());
    }
}

TEST_F(AnimationEvents, AClipThatDoesNotLoopFiresItsEventsOnceAndInOrder) {
    AnimatorController ctl;
    ctl.states = {
        Clip("Attack", 0.5f, false, {{0.4f, "Attack"}, {0.1f, "Attack"}, {0.5f, "Attack"}})};
    ctl.defaultState = "Attack";
    Animator& a = Make(ctl);
    Swinger& s = a.object().AddComponent<Swinger>();
    std::vector<float> times;
    s.onAttack = [&] { times.push_back(a.normalizedTime()); };
    engine.RunFrame(0.3f);
    EXPECT_EQ(s.hits, 1);
    engine.RunFrame(1.f / 3.f);
    EXPECT_EQ(s.hits, 3) << "0.4 and the event at the very end (0.5)";
    Frames(10, 0.25f);
    EXPECT_EQ(s.hits, 3) << "the clip holds its last frame";
    // Played again, from the start: fires again.
    a.Play("Attack");
    Frames(3, 0.25f);
    EXPECT_EQ(s.hits, 6);
}

namespace {
class BigSwinger : public Swinger {};
class Bystander : public Component {
public:
    void Attack() { ++hits; }
    int hits = 0;
};
} // namespace

TEST_F(AnimationEvents, EveryRegisteredComponentOfTheObjectIsCalledOnceAndNoOtherObject) {
    AnimatorController ctl;
    ctl.states = {Clip("Swing", 1.f, true, {{0.5f, "Attack"}})};
    ctl.defaultState = "Swing";
    Animator& a = Make(ctl);
    Swinger& first = a.object().AddComponent<Swinger>();
    BigSwinger& derived = a.object().AddComponent<BigSwinger>(); // through its base's entry
    Bystander& unregistered = a.object().AddComponent<Bystander>();
    Swinger& disabled = a.object().AddComponent<Swinger>();
    disabled.SetEnabled(false);
    Swinger& elsewhere = engine.scene().CreateObject("other").AddComponent<Swinger>();
    Frames(4, 0.25f);
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(derived.hits, 1);
    EXPECT_EQ(unregistered.hits, 0) << "a class that registered no method is not called";
    EXPECT_EQ(disabled.hits, 1) << "disabled components still receive events";
    EXPECT_EQ(elsewhere.hits, 0);

    // A derived class registering the name itself is called through its own entry only.
    int own = 0;
    service.eventMethods().Register<BigSwinger>("Attack", &BigSwinger::Attack);
    derived.onAttack = [&] { ++own; };
    a.RebindEvents();
    Frames(4, 0.25f);
    EXPECT_EQ(derived.hits, 2);
    EXPECT_EQ(own, 1);

    // A receiver added later is found after RebindEvents; a destroyed one is skipped.
    Bystander& late = a.object().AddComponent<Bystander>();
    service.eventMethods().Register<Bystander>("Attack", &Bystander::Attack);
    engine.scene().DestroyImmediate(first);
    a.RebindEvents();
    Frames(4, 0.25f);
    EXPECT_EQ(late.hits, 1);
    EXPECT_EQ(unregistered.hits, 1);
}

TEST_F(AnimationEvents, AHandlerThatChangesTheAnimatorEndsTheFramesEvents) {
    AnimatorController ctl;
    ctl.states = {Clip("Swing", 0.1f, true, {{0.05f, "Attack"}}), Clip("Rest", 1.f, true)};
    ctl.defaultState = "Swing";
    Animator& a = Make(ctl);
    Swinger& s = a.object().AddComponent<Swinger>();
    s.onAttack = [&] { a.Play("Rest"); };
    engine.RunFrame(0.25f); // would cross the event twice
    EXPECT_EQ(s.hits, 1);
    EXPECT_EQ(a.currentStateName(), "Rest");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.f);

    // Removing the object at once from inside a handler is safe.
    ASSERT_TRUE(a.Play("Swing"));
    s.onAttack = [&] { engine.scene().DestroyImmediate(a.object()); };
    engine.RunFrame(0.25f);
    EXPECT_EQ(engine.scene().Find("character"), nullptr);
    engine.RunFrame(0.25f);
}

TEST_F(AnimationEvents, AnEventNamingAMethodNobodyHasIsHarmless) {
    AnimatorController ctl;
    ctl.states = {Clip("Swing", 1.f, true, {{0.5f, "Footstep"}})};
    ctl.defaultState = "Swing";
    Animator& a = Make(ctl);
    Swinger& s = a.object().AddComponent<Swinger>();
    Frames(8, 0.25f);
    EXPECT_EQ(s.hits, 0);
}

TEST_F(AnimationEvents, UnevenFramesFireEachCrossingExactlyOnce) {
    // Over random frame times and speeds, the count of Attack calls equals the
    // number of times play time passed the event, loop after loop.
    Random random(7);
    for (int run = 0; run < 20; ++run) {
        const float length = random.Range(0.05f, 2.f);
        const float at = random.Range(0.f, length);
        Swinger* swinger = nullptr;
        Animator& a = Looping(length, at, swinger);
        a.speed = random.Range(0.f, 6.f);
        for (int f = 0; f < 200; ++f)
            engine.RunFrame(random.Range(0.f, 0.1f));
        const double played = a.normalizedTime() * static_cast<double>(length);
        // Crossings at at, at + length, ... strictly before the time reached.
        const int expected = played > at ? static_cast<int>(std::ceil((played - at) / length)) : 0;
        // Float rounding may put a crossing that lands on the very end either side.
        const bool onTheEdge = std::abs(std::fmod(played - at, static_cast<double>(length))) < 1e-3;
        if (onTheEdge) {
            EXPECT_NEAR(swinger->hits, expected, 1) << "run " << run;
        } else {
            EXPECT_EQ(swinger->hits, expected) << "run " << run;
        }
        engine.scene().DestroyImmediate(a.object());
    }
}
