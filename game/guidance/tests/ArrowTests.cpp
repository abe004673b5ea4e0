// The guiding arrow: where it hovers and how it turns, the flight onto a near
// target, hiding, and a target at the origin that counts as none.

#include "GuidanceWorld.h"

#include "testing/AllocationCounter.h"

#include "platform/core/Log.h"

#include <cmath>

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

constexpr float kTolerance = 1e-4f;

float Gap(Vec3 a, Vec3 b) {
    return glm::distance(a, b);
}

// The heading's forward, flattened.
Vec3 Facing(const platform::SceneObject& model) {
    return model.transform().forward();
}

struct Arrow : GuidanceWorld {};

TEST_F(Arrow, AFarTargetBringsItUpBesideTheAnchorAndItKeepsHoveringTowardsTheTarget) {
    const Vec3 target(10.f, 1.f, 0.f);
    arrow->SetTarget(target);

    // Placed at once: the hover point uses the model's forward as it was (+Z),
    // then the model turns to look along the flat way to the target (+X).
    EXPECT_TRUE(arrow->shown());
    EXPECT_LT(Gap(kit.modelPosition(), Vec3(0.f, ArrowKit::kUp, ArrowKit::kForward)), kTolerance);
    EXPECT_LT(Gap(Facing(*kit.model), Vec3(1.f, 0.f, 0.f)), kTolerance);
    EXPECT_FALSE(kit.playing());

    Frames(3); // 0.15 s of the 0.3 s growth
    EXPECT_GT(kit.modelScale(), 0.f);
    EXPECT_LT(kit.modelScale(), 1.f);
    Frames(4);
    EXPECT_FLOAT_EQ(kit.modelScale(), 1.f);

    // The player walks off; the arrow follows at height upSetting (not above the
    // anchor), ahead of it on the flat line towards the target.
    MovePlayer(Vec3(0.f, 0.5f, -4.f));
    Frames(120);
    const Vec3 way = glm::normalize(Vec3(10.f, 0.f, 4.f));
    const Vec3 hover = Vec3(0.f, ArrowKit::kUp, -4.f) + way * ArrowKit::kForward;
    EXPECT_LT(Gap(kit.modelPosition(), hover), 1e-3f);
    EXPECT_LT(Gap(Facing(*kit.model), way), 1e-3f);
    EXPECT_FALSE(arrow->isInIndification);
}

TEST_F(Arrow, ATargetWithinReachWhenItIsSetPutsTheArrowOnItAtOnce) {
    const Vec3 at(2.f, 1.f, 0.f); // sqrt(5) from the anchor, inside 3
    platform::SceneObject* post = nullptr;
    Load([&](platform::Scene& s) { post = &s.CreateObject("Post"); });
    post->transform().SetPosition(at);

    for (const bool follow : {false, true}) {
        SCOPED_TRACE(follow ? "an object to follow" : "a fixed point");
        arrow->DisableArrow();
        Frames(20);
        if (follow)
            arrow->SetTarget(post->handle());
        else
            arrow->SetTarget(at);
        EXPECT_LT(Gap(kit.modelPosition(), at), kTolerance) << "no flight";
        EXPECT_TRUE(kit.playing());
        EXPECT_TRUE(arrow->isInIndification);
        Frames(1);
        EXPECT_LT(Gap(kit.modelPosition(), at), kTolerance) << "and it stays there";
    }
}

TEST_F(Arrow, ComingNearFliesItOntoTheTargetInHalfASecondAndLeavingMakesItHoverAgain) {
    const Vec3 target(8.f, 1.f, 0.f);
    arrow->SetTarget(target);
    Frames(20);
    ASSERT_FALSE(arrow->isInIndification);

    MovePlayer(Vec3(6.f, 0.f, 0.f)); // sqrt(5) from the target
    Frames(1);
    EXPECT_TRUE(arrow->isInIndification);
    EXPECT_TRUE(kit.playing());
    EXPECT_GT(Gap(kit.modelPosition(), target), 0.1f) << "the flight has only begun";
    Frames(10); // the flight's 0.5 s, which begins a frame after it is made
    EXPECT_LT(Gap(kit.modelPosition(), target), kTolerance);
    Frames(5);
    EXPECT_LT(Gap(kit.modelPosition(), target), kTolerance) << "resting on it";

    MovePlayer(Vec3(-4.f, 0.f, 0.f));
    Frames(1);
    EXPECT_FALSE(arrow->isInIndification);
    EXPECT_FALSE(kit.playing());
    Frames(120);
    EXPECT_LT(Gap(kit.modelPosition(), Vec3(-4.f + ArrowKit::kForward, ArrowKit::kUp, 0.f)), 1e-3f);
}

TEST_F(Arrow, WithinTheGatherDistanceItShrinksAwayAndGrowsBackWhenThePlayerLeaves) {
    arrow->gatherDistance = 1.5f;
    const Vec3 target(8.f, 1.f, 0.f);
    arrow->SetTarget(target);
    Frames(30);
    EXPECT_NEAR(kit.modelScale(), 1.f, kTolerance);
    EXPECT_FALSE(arrow->hiddenNear());

    MovePlayer(Vec3(7.f, 0.f, 0.f)); // sqrt(2) from the target: gathering it
    Frames(30);
    EXPECT_TRUE(arrow->hiddenNear());
    EXPECT_TRUE(arrow->shown()) << "still the step's arrow, only out of the way";
    EXPECT_NEAR(kit.modelScale(), 0.f, kTolerance) << "not drawn over the player";

    MovePlayer(Vec3(6.f, 0.f, 0.f)); // sqrt(5): sitting on the target again
    Frames(30);
    EXPECT_FALSE(arrow->hiddenNear());
    EXPECT_TRUE(arrow->isInIndification);
    EXPECT_NEAR(kit.modelScale(), 1.f, kTolerance);
}

TEST_F(Arrow, AfterDisableItShrinksAwayAndStaysInertUntilTheNextSetTarget) {
    arrow->SetTarget(Vec3(10.f, 1.f, 0.f));
    Frames(20);
    arrow->DisableArrow();
    EXPECT_FALSE(arrow->shown());
    Vec3 point;
    EXPECT_FALSE(arrow->HasTarget(point));
    Frames(7);
    EXPECT_FLOAT_EQ(kit.modelScale(), 0.f);

    const Vec3 restedAt = kit.modelPosition();
    MovePlayer(Vec3(-6.f, 0.f, 3.f));
    Frames(40);
    EXPECT_EQ(kit.modelPosition(), restedAt) << "neither follows nor turns";
    EXPECT_TRUE(arrow->isSleeping()) << "and costs nothing";
}

TEST_F(Arrow, AnArrowThatWakesBeforeItsAnimatorLogsNothingAndStillPoints) {
    // The arrow hides itself when it wakes, before the model's animator took its
    // controller: the animation's value waits until the animator can take it.
    ArrowKit late;
    TutorialArrow* first = nullptr;
    platform::LogCapture log(engine().log());
    Load([&](platform::Scene& s) { first = &late.Build(s, *player, /*arrowFirst*/ true); });
    Frames(1);
    EXPECT_EQ(log.CountErrors(), 0u);
    EXPECT_FALSE(late.playing());

    first->SetTarget(Vec3(2.f, 1.f, 0.f)); // within reach: it sits and points at once
    EXPECT_TRUE(late.playing());
    first->DisableArrow();
    EXPECT_FALSE(late.playing());
    EXPECT_EQ(log.CountErrors(), 0u);
}

TEST_F(Arrow, ASetTargetDuringTheHideStopsItSoTheNewTargetSurvives) {
    arrow->SetTarget(Vec3(10.f, 1.f, 0.f));
    Frames(20);
    arrow->DisableArrow();
    Frames(2); // 0.1 s into the hide; it forgets the point at 0.5 s
    const Vec3 next(-10.f, 1.f, 0.f);
    arrow->SetTarget(next);
    EXPECT_FALSE(arrow->isSleeping());
    Frames(30);
    Vec3 point;
    ASSERT_TRUE(arrow->HasTarget(point));
    EXPECT_EQ(point, next);
    EXPECT_FLOAT_EQ(kit.modelScale(), 1.f);
    EXPECT_TRUE(arrow->shown());
}

TEST_F(Arrow, AFixedTargetAtTheOriginCountsAsNone) {
    MovePlayer(Vec3(4.f, 0.f, 4.f));
    arrow->SetTarget(Vec3(0.f));
    EXPECT_TRUE(arrow->shown()) << "it comes up beside the anchor";
    const Vec3 placed = kit.modelPosition();
    EXPECT_LT(Gap(placed, Vec3(4.f, ArrowKit::kUp, 4.f + ArrowKit::kForward)), kTolerance);
    const platform::Quat turned = kit.model->transform().rotation();

    MovePlayer(Vec3(-3.f, 0.f, 1.f));
    Frames(40);
    EXPECT_EQ(kit.modelPosition(), placed);
    EXPECT_EQ(kit.model->transform().rotation(), turned);
    Vec3 point;
    EXPECT_FALSE(arrow->HasTarget(point));
}

TEST_F(Arrow, AnObjectTargetIsTakenAtTheNextFrameAndOutranksAFixedPoint) {
    platform::SceneObject* post = nullptr;
    Load([&](platform::Scene& s) { post = &s.CreateObject("Post"); });
    post->transform().SetPosition(Vec3(0.f, 1.f, 20.f));
    Frames(40);
    ASSERT_TRUE(arrow->isSleeping());

    arrow->SetTargetAtNextFrame(post->handle());
    Vec3 point;
    EXPECT_FALSE(arrow->HasTarget(point)) << "not before the frame";
    Frames(1);
    EXPECT_FALSE(arrow->SetTargetMoment);
    ASSERT_TRUE(arrow->HasTarget(point));
    EXPECT_EQ(point, post->transform().position());

    arrow->SetTarget(Vec3(30.f, 1.f, 0.f));
    ASSERT_TRUE(arrow->HasTarget(point));
    EXPECT_EQ(point, post->transform().position()) << "the followed object keeps precedence";
    post->transform().SetPosition(Vec3(0.f, 1.f, -20.f));
    ASSERT_TRUE(arrow->HasTarget(point));
    EXPECT_EQ(point, Vec3(0.f, 1.f, -20.f)) << "and is followed where it goes";
}

TEST_F(Arrow, HoveringFlyingOnAndLeavingAllocateNothingOnceWarm) {
    arrow->SetTarget(Vec3(6.f, 1.f, 0.f));
    int frame = 0;
    // The player circles the target, in reach of it half of the way round.
    const auto walk = [&](int frames) {
        for (int f = 0; f < frames; ++f, ++frame) {
            const float a = 0.03f * static_cast<float>(frame);
            MovePlayer(Vec3(6.f + 3.f * std::cos(a), 0.f, 3.f * std::sin(a) + 3.f));
            Frames(1);
        }
    };
    walk(400);
    const std::uint64_t before = bench::AllocationCount();
    walk(600);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
}

} // namespace
