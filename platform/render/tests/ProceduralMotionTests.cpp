/*
 * Drives a ProceduralMotion from a real Animator in a running engine and reads the result from the
 * transforms. The fixture puts the Animator on a root object, the motion on a child model and a
 * tool below that. Each check plays a state at a chosen time, runs a frame of zero length and then
 * compares the model's height, the tool's angle or the figure's pose. Because the frame adds no
 * time, the animation stays exactly where it was put.
 */
#include "platform/render/FigureRenderer.h"
#include "platform/render/ProceduralMotion.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorService.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <deque>

using namespace platform;

namespace {

AnimatorState Clip(const char* name, float length, bool loop) {
    AnimatorState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    return s;
}

// The motion sits one level below the Animator, so these tests also depend on it finding the
// Animator on a parent object.
class ProceduralMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Run and Mine loop while Chop does not, which the tests need for times past the end of a
        // play.
        controller.states = {Clip("Idle", 1.f, true), Clip("Run", 0.8f, true),
                             Clip("Chop", 1.f, false), Clip("Mine", 0.5f, true)};
        controller.defaultState = "Idle";
        SceneObject& root = engine.scene().CreateObject("Player");
        animator = &root.AddComponent<Animator>();
        ASSERT_TRUE(animator->SetController(&controller));
        SceneObject& model = engine.scene().CreateObject("Model", &root.transform());
        // A rest height other than zero shows whether the bob is added to the rest position or
        // overwrites it.
        model.transform().SetLocalPosition({0.f, 0.1f, 0.f});
        tool = &engine.scene().CreateObject("Tool", &model.transform());
        motion = &model.AddComponent<ProceduralMotion>();
        motion->walkStates = {"Run"};
        motion->attackStates = {"Chop", "Mine"};
        motion->swingPart = tool->handle();
        motion->bobHeight = 0.1f;
        motion->stepsPerPlay = 2.f;
        motion->swingAngle = 90.f;
        motion->hitTime = 0.4f;
        // The names and the tool handle are set before this frame because it is the one that
        // starts the component.
        engine.RunFrame(0.f); // starts
    }
    // Plays `state` from normalised time `t` and runs a frame without game time.
    void At(const char* state, float t) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call still run and may fail as well.
        ASSERT_TRUE(animator->Play(state, 0, t));
        engine.RunFrame(0.f);
    }
    // The angle from the identity rotation in degrees, without a sign. It equals the swing only
    // while the tool's rest rotation is the identity.
    float ToolAngle() const {
        return math::Angle(tool->transform().localRotation(), Quat(1, 0, 0, 0));
    }
    float ModelY() const { return motion->transform().localPosition().y; }

    // Declared before the engine so that it is destroyed after it: the Animator in the engine's
    // scene was given this object's address.
    AnimatorController controller;
    Engine engine;
    // Must stay below engine, since members are initialised in the order they are declared and
    // this one calls into the engine.
    AnimatorService& service = engine.AddService<AnimatorService>();
    Animator* animator = nullptr;
    SceneObject* tool = nullptr;
    ProceduralMotion* motion = nullptr;
};

} // namespace

TEST_F(ProceduralMotionTest, WalkingBobsOncePerStepAboveTheRestPose) {
    struct Case {
        float time, bob;
    };
    // Two steps per play make each step half a play long, with its top in the middle, at 0.25 and
    // 0.75. At 1.125 the second play is a quarter into its first step: 0.1 * sin(45) = 0.0707.
    const Case cases[] = {{0.f, 0.f}, {0.25f, 0.1f}, {0.5f, 0.f}, {0.75f, 0.1f}, {1.125f, 0.0707f}};
    for (const Case& c : cases) {
        At("Run", c.time);
        EXPECT_NEAR(motion->bob(), c.bob, 1e-3f) << "time " << c.time;
        EXPECT_NEAR(ModelY(), 0.1f + c.bob, 1e-3f) << "time " << c.time;
        EXPECT_NEAR(ToolAngle(), 0.f, 1e-2f);
    }
    // The last walk case left the model raised by 0.0707, so this fails if the bob is not taken
    // back.
    At("Idle", 0.25f);
    EXPECT_NEAR(ModelY(), 0.1f, 1e-5f) << "back at rest when the state is not a walk";
}

TEST_F(ProceduralMotionTest, TheSwingPeaksAtTheHitTimeAndComesBackToRest) {
    struct Case {
        const char* state;
        float time, swing;
    };
    // With the hit at 0.4, time 0.2 is halfway up and gives 90 * 0.5^2 = 22.5, while 0.7 is
    // halfway back and gives 45. Mine at 1.4 is 0.4 into its second play, so it is at the peak
    // again.
    const Case cases[] = {
        {"Chop", 0.f, 0.f},   {"Chop", 0.2f, 22.5f}, {"Chop", 0.4f, 90.f},
        {"Chop", 0.7f, 45.f}, {"Chop", 1.f, 0.f},    {"Chop", 1.5f, 0.f}, // held last frame
        {"Mine", 1.4f, 90.f}, // a looping attack swings on every play
    };
    for (const Case& c : cases) {
        At(c.state, c.time);
        EXPECT_NEAR(motion->swing(), c.swing, 0.05f) << c.state << " " << c.time;
        EXPECT_NEAR(ToolAngle(), c.swing, 0.1f) << c.state << " " << c.time;
        EXPECT_NEAR(ModelY(), 0.1f, 1e-5f) << "attacks do not bob";
    }
}

TEST(ProceduralMotion, WithoutAnAnimatorItSaysSoAndLeavesThePoseAlone) {
    Engine engine;
    // Attached before the first frame, so an error logged while the component starts is caught.
    LogCapture log(engine.log());
    SceneObject& o = engine.scene().CreateObject("Statue");
    o.transform().SetLocalPosition({1.f, 2.f, 3.f});
    o.AddComponent<ProceduralMotion>().walkStates = {"Run"};
    engine.RunFrame(1.f / 60.f);
    engine.RunFrame(1.f / 60.f);
    EXPECT_TRUE(log.ContainsError("no Animator")) << "names the missing animator";
    EXPECT_EQ(o.transform().localPosition(), Vec3(1.f, 2.f, 3.f));
}

TEST_F(ProceduralMotionTest, AFigureOnTheModelWalksSwingsItsToolArmAndCheers) {
    // The same character with a figure on its model and a cheering state; the
    // tool slot is the figure's, in its hand.
    controller.states.push_back(Clip("Dance", 1.f, true));
    // Set again so that the Animator takes up the longer state list; push_back may also have moved
    // the existing states in memory.
    ASSERT_TRUE(animator->SetController(&controller));
    auto& figure = motion->object().AddComponent<FigureRenderer>();
    figure.toolSlot = tool->handle();
    // With no extra rotation on the tool, its angle is the arm's angle alone and can be compared
    // with the swing.
    figure.toolRotation = Vec3(0.f);
    motion->cheerStates = {"Dance"};
    motion->strideAngle = 30.f;
    motion->armSwingAngle = 20.f;
    motion->cheerArmAngle = 140.f;
    motion->hopHeight = 0.2f;
    motion->hopsPerPlay = 1.f;
    // Called by hand because the fixture's first frame already started the component, before the
    // figure existed.
    motion->Start(); // sees the figure and the new state

    At("Run", 0.f);
    EXPECT_NEAR(figure.pose().legSwing, 30.f, 1e-3f);
    EXPECT_NEAR(figure.pose().armSwing, -20.f, 1e-3f);
    At("Run", 0.25f);
    EXPECT_NEAR(figure.pose().legSwing, 0.f, 1e-3f);
    // Rest height 0.1 plus the full bob of 0.1.
    EXPECT_NEAR(ModelY(), 0.2f, 1e-3f) << "the body bobs as before";

    At("Chop", 0.4f);
    EXPECT_NEAR(figure.pose().toolArm, 90.f, 0.05f);
    const FigureHand hand = FigureToolHand(figure.pose());
    // The tool is a child of the model and the hand is given in the figure's space, so the two
    // positions compare directly.
    EXPECT_LT(glm::length(tool->transform().localPosition() - hand.position), 1e-4f)
        << "the tool slot is carried in the hand";
    EXPECT_NEAR(ToolAngle(), 90.f, 0.1f) << "and turned with the arm";

    At("Dance", 0.5f);
    EXPECT_NEAR(figure.pose().armsUp, 140.f, 1e-3f);
    EXPECT_NEAR(motion->bob(), 0.2f, 1e-3f);
    EXPECT_NEAR(ModelY(), 0.3f, 1e-3f) << "a hop above the rest place";

    // Leaving the cheer must clear the whole pose: arms down, no hop, and the tool back in the
    // hanging hand.
    At("Idle", 0.5f);
    EXPECT_NEAR(figure.pose().armsUp, 0.f, 1e-5f);
    EXPECT_NEAR(ModelY(), 0.1f, 1e-5f);
    EXPECT_LT(glm::length(tool->transform().localPosition() - FigureToolHand({}).position), 1e-4f);
}
