// The band, the direction and the ray's way out of the view.

#include "game/pointers/ScreenBand.h"

#include "game/pooling/tests/GameWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using platform::Vec2;
using platform::Vec3;

namespace {

// Each axis is clamped on its own, so a point past one edge keeps its other coordinate; the inner
// lines here are 50 and 950 in x, 50 and 450 in y.
TEST(ScreenBand, ClampKeepsPointsInsideTheBandAndMovesTheRestOntoItsInnerLine) {
    struct Case {
        Vec2 in, out;
        const char* why;
    };
    // A 1000 x 500 screen with a 50-pixel band.
    for (const Case& c : {
             Case{{500.f, 250.f}, {500.f, 250.f}, "inside: unchanged"},
             Case{{-300.f, 250.f}, {50.f, 250.f}, "beyond the left edge"},
             Case{{50.f, 250.f}, {50.f, 250.f}, "on the left inner line"},
             Case{{1200.f, 600.f}, {950.f, 450.f}, "beyond the right and top edges"},
             Case{{950.f, 450.f}, {950.f, 450.f}, "on the far inner lines"},
             Case{{949.f, 20.f}, {949.f, 50.f}, "only the low axis moves"},
         })
        EXPECT_EQ(ClampToBand(c.in, 50.f, 1000.f, 500.f), c.out) << c.why;
    // The near line is at 50 and the far one at 80 - 50 = 30: 10 is first raised to 50, then
    // lowered to 30.
    EXPECT_EQ(ClampToBand({10.f, 10.f}, 50.f, 80.f, 80.f), Vec2(30.f, 30.f))
        << "on a screen narrower than two bands the far line is tested last and wins";
}

// ClampToBand puts points exactly on an inner line, so with the strict comparison a clamped point
// counts as outside; 50.01 is already inside.
TEST(ScreenBand, InsideIsStrictSoThePointOnTheInnerLineIsOutside) {
    struct Case {
        Vec2 point;
        bool inside;
    };
    for (const Case& c :
         {Case{{500.f, 250.f}, true}, Case{{50.f, 250.f}, false}, Case{{50.01f, 250.f}, true},
          Case{{500.f, 450.f}, false}, Case{{950.f, 100.f}, false}, Case{{500.f, -10.f}, false}})
        EXPECT_EQ(InsideBand(c.point, 50.f, 1000.f, 500.f), c.inside)
            << c.point.x << ", " << c.point.y;
}

TEST(ScreenBand, TheDirectionKeepsTheTargetsDepthAndIsZeroWhenTooShort) {
    // The camera's z is not taken off: only x and y are relative.
    const Vec3 d = PointerDirection({1.f, 2.f, -10.f}, {4.f, 6.f, 0.f});
    // The offset is (3, 4, 0) with length 5, hence 0.6 and 0.8; taking off the camera's z would
    // have made its depth 10.
    EXPECT_NEAR(d.x, 0.6f, 1e-6f);
    EXPECT_NEAR(d.y, 0.8f, 1e-6f);
    EXPECT_EQ(d.z, 0.f);
    // Depth counts towards the length: (0, 0, 5) is normalised to a unit vector although x and y
    // are zero.
    EXPECT_NEAR(glm::length(PointerDirection({0.f, 0.f, 0.f}, {0.f, 0.f, 5.f})), 1.f, 1e-6f);
    EXPECT_EQ(PointerDirection({1.f, 1.f, 3.f}, {1.f, 1.f, 0.000005f}), Vec3(0.f))
        << "a vector of length 0.000005 is not normalised";

    // Angles are in degrees from the positive x axis, growing towards positive y.
    EXPECT_NEAR(PointerAngle({0.f, 1.f, 0.f}), 90.f, 1e-4f);
    // The sign of the zero matters: y is a negative zero, so the half turn comes out as -180, not
    // 180.
    EXPECT_NEAR(PointerAngle({-1.f, -0.f, 0.f}), -180.f, 1e-4f);
    EXPECT_NEAR(PointerAngle({0.6f, -0.8f, 0.f}), -53.1301f, 1e-3f);
    EXPECT_EQ(PointerAngle(Vec3(0.f)), 0.f);
}

TEST(ScreenBand, TheRayLeavesTheViewAtTheNearestSidePlaneAhead) {
    game::testing::GameWorld world;
    auto& eye = world.Object("Camera");
    eye.transform().SetPosition(Vec3(0.f, 0.f, -10.f));
    auto& camera = eye.AddComponent<platform::Camera>();
    const auto planes = camera.ViewPlanes();
    // Half the view's width at the origin, 10 units ahead of the camera: tan(30 degrees) x 0.5625
    // x 10 is about 3.25.
    const float halfWidth = std::tan(glm::radians(30.f)) * (1080.f / 1920.f) * 10.f;

    const float right = FirstSideCrossing(planes, {Vec3(0.f), Vec3(1.f, 0.f, 0.f)});
    EXPECT_NEAR(right, halfWidth, 1e-4f);
    EXPECT_NEAR(camera.WorldToScreenPoint(Vec3(right, 0.f, 0.f)).x, 1080.f, 0.05f)
        << "the crossing lies on the screen's edge";
    EXPECT_TRUE(std::isinf(FirstSideCrossing(planes, {Vec3(0.f), Vec3(0.f, 0.f, 1.f)})))
        << "straight along the view no side plane is crossed";
    // From outside on the left, looking right: it enters through the left plane
    // first, and that crossing is nearer than the way out on the right.
    const float enter = FirstSideCrossing(planes, {Vec3(-10.f, 0.f, 0.f), Vec3(1.f, 0.f, 0.f)});
    // About 6.75 units to the left plane; the right one is about 13.25 away.
    EXPECT_NEAR(enter, 10.f - halfWidth, 1e-3f);
}

} // namespace
