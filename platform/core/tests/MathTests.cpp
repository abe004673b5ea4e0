/*
 * Checks the math helpers against worked values: look rotations, Euler angles in degrees,
 * normalising with a cut-off, bounded turning, signed angles and rounding. Each test stands alone.
 * Most vector results go through Near, which allows a small error, while results that must be
 * exact, such as the zero vector, use EXPECT_EQ.
 */
#include "platform/core/Math.h"

#include <glm/gtc/epsilon.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::math;

namespace {
bool Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}
} // namespace

TEST(Math, LookRotationPointsForwardAlongTheDirection) {
    // The directions need not have length 1, hence the normalised expectation. {0, 1, 0} is the
    // awkward one: it is parallel to up, so up alone cannot fix the roll.
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {0, 1, 0}, {0.3f, -0.2f, 0.9f}};
    for (Vec3 d : dirs) {
        const Quat q = LookRotation(d);
        EXPECT_TRUE(Near(q * Forward(), glm::normalize(d))) << d.x << "," << d.y << "," << d.z;
    }
    EXPECT_TRUE(Near(LookRotation({1, 0, 0}) * Up(), Up())) << "up stays up";
    EXPECT_TRUE(Near(LookRotation(Vec3(0.f)) * Forward(), Forward())) << "zero gives identity";
}

TEST(Math, EulerAnglesRoundTripAndAreNormalised) {
    const Vec3 angles[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 190, 300}};
    for (Vec3 a : angles)
        EXPECT_TRUE(Near(ToEuler(FromEuler(a)), a, 1e-2f)) << a.x << a.y << a.z;
    EXPECT_TRUE(Near(ToEuler(FromEuler({0, -90, 0})), {0, 270, 0}, 1e-2f));
    EXPECT_TRUE(Near(FromEuler({0, 90, 0}) * Forward(), Right())) << "positive yaw turns right";
    EXPECT_FLOAT_EQ(NormalizeAngle(-0.f), 0.f);
    EXPECT_FLOAT_EQ(NormalizeAngle(720.f), 0.f);
    EXPECT_FLOAT_EQ(NormalizeAngle(-30.f), 330.f);
    // -1e-7 + 360 rounds to exactly 360 in float, so adding a full turn is not enough to stay
    // below it.
    EXPECT_LT(NormalizeAngle(-1e-7f), 360.f);
}

TEST(Math, NormalizeGivesZeroAtOrBelowTheThreshold) {
    // A length of exactly 1e-5 still counts as zero; 2e-5 is already scaled to length 1.
    EXPECT_EQ(Normalized(Vec3(1e-5f, 0, 0)), Vec3(0.f));
    EXPECT_EQ(Normalized(Vec3(0.f)), Vec3(0.f));
    EXPECT_TRUE(Near(Normalized(Vec3(2e-5f, 0, 0)), {1, 0, 0}));
    EXPECT_EQ(Normalized(Vec2(0.f, 1e-6f)), Vec2(0.f));
}

TEST(Math, RotateTowardsIsBoundedByTheStep) {
    // The vector overload takes its step in radians and a limit on the change of length; the
    // quaternion one below takes degrees.
    const Vec3 r = RotateTowards({0, 0, 1}, {1, 0, 0}, glm::radians(30.f), 0.f);
    EXPECT_NEAR(Angle({0, 0, 1}, r), 30.f, 1e-3f);
    EXPECT_TRUE(Near(RotateTowards({0, 0, 1}, {2, 0, 0}, 10.f, 10.f), {2, 0, 0}));
    // The directions agree, so only the length moves: from 1 towards 3 by at most 0.5, giving 1.5.
    EXPECT_NEAR(glm::length(RotateTowards({0, 0, 1}, {0, 0, 3}, 1.f, 0.5f)), 1.5f, 1e-5f);

    const Quat a = Identity(), b = FromEuler({0, 90, 0});
    EXPECT_NEAR(Angle(a, RotateTowards(a, b, 30.f)), 30.f, 1e-2f);
    EXPECT_NEAR(Angle(b, RotateTowards(a, b, 200.f)), 0.f, 1e-2f);
}

TEST(Math, SignedAngleFollowsTheAxis) {
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {1, 0, 0}, Up()), 90.f, 1e-4f);
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {-1, 0, 0}, Up()), -90.f, 1e-4f);
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {0, 0, 1}, Up()), 0.f, 1e-4f);
}

TEST(Math, RoundingHalvesToEven) {
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {-0.5f, 0},
                                           {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}, {59.5f, 60}};
    for (auto [in, out] : cases)
        EXPECT_EQ(RoundToInt(in), out) << in;
}
