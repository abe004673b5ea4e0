// The keep-out box of a figure on the screen, the lift that clears a marker of
// it, and the service knowing the live one.

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/ScreenKeepOut.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class KeepOutTest : public ::testing::Test {
protected:
    KeepOutTest() {
        engine.AddService<CameraService>();
        engine.screen() = {800, 600};
        auto& eye = engine.scene().CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = 90.f; // at depth 10: 10 m up and down, 13.3 m to either side
        figure = &engine.scene().CreateObject("Figure");
        figure->transform().SetPosition(Vec3(0.f, -1.f, 10.f));
        keepOut = &figure->AddComponent<ScreenKeepOut>();
        keepOut->size = Vec3(1.f, 2.f, 0.f);
        keepOut->margin = 5.f;
    }
    Engine engine;
    Camera* camera = nullptr;
    SceneObject* figure = nullptr;
    ScreenKeepOut* keepOut = nullptr;
};

TEST_F(KeepOutTest, TheBoxIsTheFiguresBlockOnTheScreenWidenedByTheMarginAndTheServiceKnowsIt) {
    EXPECT_EQ(engine.GetService<CameraService>()->keepOut(), keepOut);
    const auto box = keepOut->Box(*camera);
    ASSERT_TRUE(box);
    // 30 pixels a metre at depth 10: the block is 30 x 60 around the centre line,
    // from 30 below the middle to 30 above it.
    EXPECT_NEAR(box->min.x, 400.f - 15.f - 5.f, 0.01f);
    EXPECT_NEAR(box->max.x, 400.f + 15.f + 5.f, 0.01f);
    EXPECT_NEAR(box->min.y, 300.f - 30.f - 5.f, 0.01f);
    EXPECT_NEAR(box->max.y, 300.f + 30.f + 5.f, 0.01f);

    figure->SetActive(false); // switched off: nothing to keep out of
    EXPECT_EQ(engine.GetService<CameraService>()->keepOut(), nullptr);
}

TEST_F(KeepOutTest, AMarkerOverTheBoxIsLiftedToItsTopAndOneBesideItStays) {
    const ScreenBox box{{380.f, 265.f}, {420.f, 335.f}};
    struct Case {
        const char* name;
        ScreenBox marker;
        float lift;
    };
    const Case cases[] = {
        {"over the head", {{370.f, 320.f}, {430.f, 340.f}}, 15.f},
        {"over the middle", {{390.f, 290.f}, {410.f, 300.f}}, 45.f},
        {"touching the top", {{370.f, 335.f}, {430.f, 350.f}}, 0.f},
        {"beside it", {{421.f, 300.f}, {460.f, 320.f}}, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ScreenKeepOut::Lift(box, c.marker), c.lift) << c.name;

    // A world lift moves a point at its depth by those pixels up the screen.
    const Vec3 anchor(2.f, 1.f, 10.f);
    const Vec3 moved = anchor + ScreenKeepOut::WorldLift(*camera, anchor, 45.f);
    const Vec3 before = camera->WorldToScreenPoint(anchor),
               after = camera->WorldToScreenPoint(moved);
    EXPECT_NEAR(after.x, before.x, 0.01f);
    EXPECT_NEAR(after.y - before.y, 45.f, 0.01f);
    EXPECT_NEAR(after.z, before.z, 0.001f);
}

TEST_F(KeepOutTest, TheKeptBoxFollowsTheFigureAndTheCameraAndTheRangeLimitsWhoIsLookedAt) {
    const auto first = keepOut->Box(*camera);
    ASSERT_TRUE(first);
    // Kept while nothing moves; worked out again when the figure or the camera does.
    figure->transform().SetPosition(Vec3(1.f, -1.f, 10.f));
    const auto moved = keepOut->Box(*camera);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->min.x - first->min.x, 30.f, 0.01f);
    camera->transform().SetPosition(Vec3(1.f, 0.f, 0.f));
    const auto followed = keepOut->Box(*camera);
    ASSERT_TRUE(followed);
    EXPECT_NEAR(followed->min.x, first->min.x, 0.01f);
    engine.screen() = {1600, 600};
    camera->fieldOfView = 60.f;
    const auto wider = keepOut->Box(*camera);
    ASSERT_TRUE(wider);
    EXPECT_GT(wider->max.y - wider->min.y, followed->max.y - followed->min.y);

    // Along the ground only: a marker high over the figure is in range.
    keepOut->range = 3.f;
    EXPECT_TRUE(keepOut->InRange(Vec3(1.f, 9.f, 10.f)));
    EXPECT_TRUE(keepOut->InRange(Vec3(1.f + 3.f, -1.f, 10.f)));
    EXPECT_FALSE(keepOut->InRange(Vec3(1.f + 2.2f, -1.f, 10.f + 2.2f)));
    keepOut->range = 0.f; // every marker
    EXPECT_TRUE(keepOut->InRange(Vec3(100.f, 0.f, 100.f)));
}

} // namespace
