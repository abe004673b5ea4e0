/*
 * Checks the easing curves at fixed points, first by calling EaseValue directly and then through a
 * running tween that names no easing.
 */
#include "TweenFixture.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;

TEST(Easing, CurvesAtKnownPointsAndExactEnds) {
    struct Case {
        Ease ease;
        float quarter, half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::QuadOut, 0.4375f, 0.75f},
        {Ease::CubicIn, 0.015625f, 0.125f},
        {Ease::CubicOut, 0.578125f, 0.875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.25f), c.quarter);
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.5f), c.half);
        EXPECT_EQ(EaseValue(c.ease, 0.f), 0.f);
        EXPECT_EQ(EaseValue(c.ease, 1.f), 1.f);
        // Progress outside 0-1 has to give the exact end values, so these comparisons allow no
        // tolerance.
        EXPECT_EQ(EaseValue(c.ease, -2.f), 0.f);
        EXPECT_EQ(EaseValue(c.ease, 3.f), 1.f);
    }
}

// Where no easing is named, the value follows 1 - (1 - u)^2 for u = elapsed / duration.
TEST(Easing, ATweenWithoutAnEasingIsQuadraticEaseOut) {
    TweenFixture f;
    std::vector<float> seen;
    f.tweens.Float(0.f, 1.f, 1.f, [&](float v) { seen.push_back(v); });
    // Steps of 0.25 s give u = 0.25, 0.5, 0.75 and 1; the third yields 1 - 0.25^2 = 0.9375.
    f.Frames(4, 0.25f);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen[0], 0.4375f);
    EXPECT_FLOAT_EQ(seen[1], 0.75f);
    EXPECT_FLOAT_EQ(seen[2], 0.9375f);
    EXPECT_EQ(seen[3], 1.f);
}
