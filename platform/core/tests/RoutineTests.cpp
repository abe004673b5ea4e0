/*
 * Steps coroutines owned by a component through engine frames and checks when they begin, resume
 * and stop. Runner's routines write to the fixture's journal; a test starts them with
 * StartRoutine, advances time with RunFrame and compares the entries. The frame numbers in them
 * show which frame a step ran in.
 */
#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;
using ::testing::ElementsAre;

namespace {

struct Runner : Component {
    Journal* j = nullptr;
    // The tag is taken by value, so the suspended coroutine owns its copy after the caller's
    // temporary is gone.
    Routine Wait(float seconds, std::string tag) {
        j->push_back(tag + ".begin");
        co_await WaitSeconds{seconds};
        j->push_back(tag + ".end@" + std::to_string(engine().time().frameCount));
    }
    // Writes one entry per step, then needs one more resume to leave the loop. Frames(2) started
    // at frame 0 writes frame0 and frame1 and ends in frame 2.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            j->push_back("frame" + std::to_string(engine().time().frameCount));
            co_await NextFrame{};
        }
    }
    Routine DeactivateSelf() {
        // Puts the deactivation inside a later frame instead of inside StartRoutine, so the
        // routine is stopped while the engine is stepping it.
        co_await NextFrame{};
        object().SetActive(false); // stops this routine; the step still finishes
        j->push_back("after-deactivate");
        co_await NextFrame{};
        j->push_back("never");
    }
};

struct Fixture : ::testing::Test {
    // Declared before the engine and so destroyed after it: the runner keeps a pointer to the
    // journal for as long as the engine lives.
    Journal j;
    Engine engine;
    Runner* runner = nullptr;
    void SetUp() override {
        runner = &engine.scene().CreateObject("r").AddComponent<Runner>();
        runner->j = &j;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(dt);
    }
};

} // namespace

TEST_F(Fixture, FirstStepRunsInsideStartAndWaitEndsInTheFirstFrameThatReachesIt) {
    engine.RunFrame(0.1f); // frame 1
    runner->StartRoutine(runner->Wait(0.3f, "w"));
    EXPECT_THAT(j, ElementsAre("w.begin"));
    Frames(3); // frames 2, 3, 4: 0.3 s have passed at frame 4
    EXPECT_THAT(j, ElementsAre("w.begin", "w.end@4"));
    EXPECT_EQ(runner->runningRoutines(), 0u);
}

TEST_F(Fixture, ZeroWaitAndNextFrameResumeInTheNextFrame) {
    runner->StartRoutine(runner->Wait(0.f, "z"));
    runner->StartRoutine(runner->Frames(2));
    // No frame has run yet, so the first steps see frame count 0.
    EXPECT_THAT(j, ElementsAre("z.begin", "frame0"));
    Frames(1);
    EXPECT_THAT(j, ElementsAre("z.begin", "frame0", "z.end@1", "frame1"));
}

TEST_F(Fixture, DeactivatingTheObjectStopsRoutinesButDisablingTheComponentDoesNot) {
    runner->StartRoutine(runner->Frames(100));
    runner->SetEnabled(false);
    Frames(2);
    // One entry comes from the start and one from each of the two frames.
    EXPECT_EQ(j.size(), 3u) << "a disabled component's routine goes on";
    runner->SetEnabled(true);
    runner->object().SetActive(false);
    EXPECT_EQ(runner->runningRoutines(), 0u);
    runner->object().SetActive(true);
    Frames(2);
    EXPECT_EQ(j.size(), 3u) << "reactivation does not resume stopped routines";
}

TEST_F(Fixture, RoutineThatDeactivatesItsObjectFinishesItsStepAndStops) {
    runner->StartRoutine(runner->DeactivateSelf());
    // The first frame resumes and deactivates; the other two would add "never" if the routine were
    // still scheduled.
    Frames(3);
    EXPECT_THAT(j, ElementsAre("after-deactivate"));
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(Fixture, StartingOnAnInactiveObjectLogsAnErrorAndDoesNothing) {
    runner->object().SetActive(false);
    LogCapture capture(engine.log());
    RoutineId id = runner->StartRoutine(runner->Frames(3));
    EXPECT_FALSE(id);
    // Calling Frames only creates the coroutine. Its body first runs inside StartRoutine, so a
    // refused start leaves no entry.
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(capture.ContainsError("'r' is not active"));
}

TEST_F(Fixture, StopOneStopAllAndDestroyingTheComponent) {
    RoutineId a = runner->StartRoutine(runner->Frames(100));
    RoutineId b = runner->StartRoutine(runner->Wait(100.f, "b"));
    EXPECT_TRUE(engine.routines().IsRunning(a));
    runner->StopRoutine(a);
    EXPECT_FALSE(engine.routines().IsRunning(a));
    EXPECT_TRUE(engine.routines().IsRunning(b));
    runner->StopAllRoutines();
    EXPECT_FALSE(engine.routines().IsRunning(b));

    runner->StartRoutine(runner->Frames(100));
    engine.scene().Destroy(*runner);
    // Destroy takes effect at the end of a frame, so one has to run before the count is checked.
    Frames(1);
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(Fixture, WaitCountsScaledTime) {
    engine.mutableTime().timeScale = 0.5f;
    runner->StartRoutine(runner->Wait(0.1f, "s"));
    Frames(1); // 0.05 s of game time
    // Only s.begin is there. The second frame brings game time to 0.1 s, which ends the wait.
    EXPECT_EQ(j.size(), 1u);
    Frames(1);
    EXPECT_EQ(j.size(), 2u);
}
