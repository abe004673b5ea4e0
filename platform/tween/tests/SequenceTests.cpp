/*
 * Plays sequences frame by frame and checks the order of their callbacks, the time they take and
 * the state they leave behind. All tests but one start from FlyIn, whose constructor builds the
 * sequence and leaves running the frames to the test. Callbacks write to the fixture's journal,
 * which the tests compare with the expected order.
 */
#include "TweenFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;
using ::testing::ElementsAre;

namespace {
// The quest panel's fly-in: an unscaled 0.6 s delayed call, then a 0.6 s move
// joined with a 0.6 s scale.
struct FlyIn {
    // Has to stay ahead of `panel`: members are initialised in declaration order, and the panel is
    // made by the fixture.
    TweenFixture f;
    SceneObject& panel = f.Object("Panel");
    bool ready = false;
    int frames = 0;
    Sequence sequence;

    // The callbacks capture `this`, so a FlyIn must stay where it was built.
    FlyIn() {
        panel.transform().SetLocalScale(Vec3(0.5f));
        panel.transform().SetPosition(Vec3(0.f, -300.f, 0.f));
        sequence = f.tweens.NewSequence();
        sequence
            .Append(
                f.tweens.DelayedCall(0.6f, [this] { f.journal.push_back("delay"); }).SetUnscaled())
            .Append(
                f.tweens.Move(panel.transform(), Vec3(0.f, 100.f, 0.f), 0.6f).OnComplete([this] {
                    f.journal.push_back("move");
                }))
            .Join(f.tweens.LocalScale(panel.transform(), Vec3(1.f), 0.6f).OnComplete([this] {
                f.journal.push_back("scale");
            }));
        sequence.OnComplete([this] {
            f.journal.push_back("sequence");
            ready = true;
        });
    }
    void RunUntilReady(float dt) {
        // The frame limit ends the loop when a sequence never completes, so the test fails instead
        // of hanging.
        while (!ready && frames < 1000) {
            f.engine.RunFrame(dt);
            ++frames;
        }
    }
};
} // namespace

TEST(Sequence, CompletesAfterItsLastElementWithTheEndValuesSet) {
    FlyIn fly;
    bool checked = false;
    // Takes the place of the callback FlyIn set, so it has to write "sequence" and set `ready`
    // itself; the journal expects that entry once.
    fly.sequence.OnComplete([&] {
        fly.f.journal.push_back("sequence");
        fly.ready = true;
        checked = fly.panel.transform().position() == Vec3(0.f, 100.f, 0.f) &&
                  fly.panel.transform().localScale() == Vec3(1.f);
    });
    fly.RunUntilReady(0.1f);
    EXPECT_THAT(fly.f.journal, ElementsAre("delay", "move", "scale", "sequence"));
    EXPECT_TRUE(checked);
    EXPECT_EQ(fly.frames, 12); // 1.2 s in all: leftover time carries into the next group
    EXPECT_FALSE(fly.sequence.IsActive());
    EXPECT_EQ(fly.f.tweens.activeCount(), 0u);
}

TEST(Sequence, EachElementKeepsItsOwnClock) {
    FlyIn fly;
    // Only the move and the scale slow down: 6 frames for the delay, then 0.6 / 0.05 = 12 frames
    // for them.
    fly.f.engine.mutableTime().timeScale = 0.5f;
    fly.RunUntilReady(0.1f);
    // The unscaled delay takes 0.6 s of real time, the move 1.2 s at half speed.
    EXPECT_EQ(fly.frames, 18);
}

TEST(Sequence, IntervalsAndCallbacksRunInOrder) {
    TweenFixture f;
    float value = 0.f;
    Sequence s = f.tweens.NewSequence();
    s.AppendCallback([&] { f.journal.push_back("first"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { f.journal.push_back("after 0.5 s: " + std::to_string(value)); })
        .Append(f.tweens.Float(0.f, 1.f, 0.25f, [&](float v) { value = v; }))
        .AppendCallback([&] { f.journal.push_back("last: " + std::to_string(value)); });
    s.OnComplete([&] { f.journal.push_back("done"); });
    f.Frames(1, 0.25f);
    EXPECT_THAT(f.journal, ElementsAre("first"));
    // The interval ends with the second frame and the third plays the whole 0.25 s Float. `value`
    // is read when each callback runs, hence 0 before the Float and 1 after it.
    f.Frames(2, 0.25f);
    EXPECT_THAT(f.journal, ElementsAre("first", "after 0.5 s: 0.000000", "last: 1.000000", "done"));
}

TEST(Sequence, AStoppedElementEndsThereAndTheSequenceGoesOn) {
    FlyIn fly;
    fly.f.Frames(8, 0.1f);                            // inside the move
    // 0.2 s into the 0.6 s scale, the default easing has brought it from 0.5 to about 0.78.
    // Neither element completes, so neither writes to the journal.
    fly.f.tweens.StopTweensOf(fly.panel.transform()); // the move and the scale
    fly.RunUntilReady(0.1f);
    EXPECT_THAT(fly.f.journal, ElementsAre("delay", "sequence"));
    EXPECT_NE(fly.panel.transform().localScale(), Vec3(1.f)); // left where it was stopped
}

TEST(Sequence, StoppingTheSequenceStopsItsElementsWithoutCompleting) {
    FlyIn fly;
    // Would start only after 1.2 s; the handle is kept to show that stopping the sequence also
    // reaches elements still waiting.
    Tween move = fly.f.tweens.Move(fly.panel.transform(), Vec3(0.f), 1.f);
    fly.sequence.Append(move);
    fly.f.Frames(3, 0.1f);
    fly.sequence.Stop();
    EXPECT_FALSE(move.IsActive());
    // These 2 s outlast the 1.9 s the sequence had left, so anything still running would show in
    // the journal or the position.
    fly.f.Frames(20, 0.1f);
    EXPECT_TRUE(fly.f.journal.empty());
    EXPECT_EQ(fly.panel.transform().position(), Vec3(0.f, -300.f, 0.f));
    EXPECT_EQ(fly.f.tweens.activeCount(), 0u);
}

TEST(Sequence, BoundToAnObjectItStopsSilentlyWhenTheObjectGoes) {
    FlyIn fly;
    fly.sequence.BindTo(fly.panel);
    fly.f.Frames(8, 0.1f);
    fly.f.engine.scene().DestroyImmediate(fly.panel);
    // `fly.panel` now refers to a destroyed object, so the checks read only the journal and the
    // pool's count.
    fly.f.Frames(10, 0.1f);
    EXPECT_THAT(fly.f.journal, ElementsAre("delay"));
    EXPECT_EQ(fly.f.tweens.activeCount(), 0u);
}
