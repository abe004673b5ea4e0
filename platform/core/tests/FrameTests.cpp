/*
 * Drives whole frames through Engine::RunFrame and checks what happens in each and in which order.
 * Recorder components and a recording service write to one shared Journal, so calls from scene,
 * services, routines and the main thread queue can be compared as a single sequence. Each journal
 * is declared before its engine and so outlives it, which matters because the engine's destructor
 * still makes callbacks that write to it.
 */
#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;
using ::testing::ElementsAre;

TEST(Frame, AccumulatorGivesTheRightPhysicsStepCountForUnevenFrames) {
    struct Case {
        std::vector<float> frames;
        std::vector<int> steps;
    };
    // The expected counts follow from a step of 0.02 s with the remainder carried over. Frames of
    // 0.03 give 1 step and leave 0.01, then 0.04 gives 2 and leaves nothing, and so on. A frame of
    // 1.0 is cut to 0.333, which holds 16 whole steps. Several rows land exactly on a step
    // boundary, where a rounding error could lose a step.
    const std::vector<Case> cases = {
        {{0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {{0.03f, 0.03f, 0.03f, 0.03f}, {1, 2, 1, 2}},
        {{0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        {{0.1f}, {5}},
        {{0.005f, 0.055f}, {0, 3}},
        {{1.0f}, {16}}, // clamped to 1/3 s
        {{0.f, 0.f}, {0, 0}},
    };
    for (const auto& c : cases) {
        // A fresh engine for each case, or the remainder of one case would leak into the next.
        Engine engine;
        std::vector<int> got;
        for (float f : c.frames) {
            engine.RunFrame(f);
            got.push_back(engine.lastPhysicsSteps());
        }
        EXPECT_EQ(got, c.steps) << "first frame " << c.frames.front();
    }
}

TEST(Frame, TimeIsClampedScaledAndCounted) {
    Engine engine;
    engine.RunFrame(0.5f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 1.f / 3.f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.f / 3.f);
    engine.mutableTime().timeScale = 0.f;
    engine.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.1f);
    EXPECT_EQ(engine.lastPhysicsSteps(), 0) << "paused game time takes no physics steps";
    // Game time stands still in the paused second frame and keeps the 1/3 s of the first; unscaled
    // time goes on to 1/3 + 0.1.
    EXPECT_NEAR(engine.time().time, 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(engine.time().unscaledTime, 1.0 / 3.0 + 0.1, 1e-6);
    EXPECT_EQ(engine.time().frameCount, 2u);
    EXPECT_FLOAT_EQ(engine.time().Delta(), 0.f);
}

// A service that writes down where in the frame its slots are called.
struct SlotRecorder : EngineService {
    // Has to be set before the first slot is called, since the slots use it unchecked.
    Journal* j = nullptr;
    void SampleInput(Engine&) override { j->push_back("input"); }
    // The entry depends on the clock's inFixedStep flag, so a physics call made outside a fixed
    // step shows up as a different word.
    void StepPhysics(Engine& e, float) override {
        j->push_back(e.time().inFixedStep ? "world" : "world-outside-step");
    }
    void AdvanceAnimators(Engine&, float) override { j->push_back("animators"); }
    void AdvanceTweens(Engine&) override { j->push_back("tweens"); }
    void EndFrame(Engine&) override { j->push_back("end"); }
    void ApplicationPaused(Engine&, bool paused) override {
        j->push_back(paused ? "paused" : "resumed");
    }
    void ApplicationQuitting(Engine&) override { j->push_back("quitting"); }
};

TEST(Frame, PhasesRunInTheDocumentedOrder) {
    Journal j;
    Engine engine;
    engine.AddService<SlotRecorder>().j = &j;
    struct Probe : Recorder {
        using Recorder::Recorder;
        platform::Routine Loop() {
            for (;;) {
                // Waits before it notes anything, so each entry stands for one resumption by the
                // frame and none for the starting of the routine.
                co_await NextFrame{};
                Note("routine");
            }
        }
        void Start() override {
            Recorder::Start();
            StartRoutine(Loop());
        }
        void Update() override {
            Recorder::Update();
            // Posted during Update but run after the late updates of the same frame, as the place
            // of p.queued in the expected order shows.
            engine().mainThread().Post([this] { Note("queued"); });
            if (!once) scene().Destroy(scene().CreateObject("gone"));
            once = true;
        }
        bool once = false;
    };
    engine.scene().CreateObject("p").AddComponent<Probe>(j, "p");
    // Uses up Start and exactly one physics step, so the measured frame begins with no remainder
    // and its 0.04 s make exactly two steps.
    engine.RunFrame(0.02f);
    j.clear();
    engine.RunFrame(0.04f);
    // Each fixed update comes directly before the physics step it belongs to, and the pair
    // repeats; the remaining phases run once however many steps there were.
    EXPECT_THAT(j, ElementsAre("input", "p.fixed", "world", "p.fixed", "world", "p.update",
                               "p.routine", "animators", "tweens", "p.late", "p.queued", "end"));
    EXPECT_EQ(engine.GetService<SlotRecorder>(), engine.GetService<EngineService>());
}

TEST(Frame, ServicesHearEachPauseChangeOnceAndQuittingOnceBeforeTheTeardown) {
    Journal j;
    {
        // The inner scope destroys the engine at its closing brace, so the teardown entries can be
        // checked afterwards.
        Engine engine;
        engine.AddService<SlotRecorder>().j = &j;
        engine.scene().CreateObject("p").AddComponent<Recorder>(j, "p");
        j.clear();
        // Only a change is reported: of these four pause calls, the second and the last reach the
        // service.
        engine.SetApplicationPaused(false); // not paused yet: no change
        engine.SetApplicationPaused(true);
        engine.SetApplicationPaused(true);
        EXPECT_TRUE(engine.applicationPaused());
        engine.SetApplicationPaused(false);
        engine.NotifyQuitting();
        engine.NotifyQuitting();
        EXPECT_THAT(j, ElementsAre("paused", "resumed", "quitting"));
        j.clear();
    }
    EXPECT_THAT(j, ElementsAre("p.disable", "p.destroy")); // told once, not again at teardown
    j.clear();
    {
        Engine engine;
        engine.AddService<SlotRecorder>().j = &j;
        engine.scene().CreateObject("p").AddComponent<Recorder>(j, "p");
        j.clear();
    }
    // Nobody said the program quits: the engine does, while the scene still stands.
    EXPECT_THAT(j, ElementsAre("quitting", "p.disable", "p.destroy"));
}

TEST(Frame, WorkPostedWhileThePumpRunsWaitsForTheNextFrame) {
    Journal j;
    Engine engine;
    // The inner task is posted while the queue is being run. If it joined the current run, a task
    // that reposts itself could keep the frame from ending.
    engine.mainThread().Post([&] {
        j.push_back("first");
        engine.mainThread().Post([&] { j.push_back("second"); });
    });
    engine.RunFrame(0.f);
    EXPECT_THAT(j, ElementsAre("first"));
    engine.RunFrame(0.f);
    EXPECT_THAT(j, ElementsAre("first", "second"));
}

TEST(Frame, SceneLoadRequestedInAFrameHappensAfterItsRemovals) {
    Journal j;
    Engine engine;
    // The builder fills the fresh scene for an index and returns true for success. The 2 is the
    // number of scenes, so indices 0 and 1 are valid.
    engine.SetSceneBuilder(
        [&](Engine& e, int index) {
            e.scene().SetName("scene" + std::to_string(index));
            e.scene().CreateObject("root").AddComponent<Recorder>(j, "s" + std::to_string(index));
            return true;
        },
        2);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    struct Loader : Component {
        // The request is only noted here. The old scene still finishes its late update before it
        // is taken down, and s1 awakes in this frame but has not started by its end.
        void Update() override { engine().RequestSceneLoad(1); }
    };
    engine.scene().CreateObject("loader").AddComponent<Loader>();
    j.clear();
    engine.RunFrame(0.f);
    EXPECT_EQ(engine.scene().name(), "scene1");
    EXPECT_EQ(engine.currentSceneIndex(), 1);
    EXPECT_THAT(j, ElementsAre("s0.start", "s0.update", "s0.late", "s0.disable", "s0.destroy",
                               "s1.awake", "s1.enable"));
    // Has to exist before the request: the bad index is reported in the call itself, with no frame
    // run, and the current scene stays.
    LogCapture capture(engine.log());
    engine.RequestSceneLoad(7);
    EXPECT_TRUE(capture.ContainsError("no scene with index 7"));
    EXPECT_EQ(engine.scene().name(), "scene1");
}
