/*
 * Checks the path function against points worked out by hand: a straight line from start to end
 * plus, on each axis, an arc of 4·offset·t·(1-t).
 */
#include "game/pooling/Parabola.h"

#include <gtest/gtest.h>

using game::Parabola;
using platform::Vec3;

TEST(Parabola, IsTheStraightLinePlusPeakOffsetsAtMidFlight) {
    const Vec3 s(0, 0, 0), e(10, 2, -4);
    struct Case {
        float w, h, d, t;
        Vec3 want;
    };
    // For t = 1.5 the arc is 4·4·1.5·(-0.5) = -12 while the line stays at its end, giving y = 2 -
    // 12 = -10.
    const Case cases[] = {
        {0, 0, 0, 0.25f, {2.5f, 0.5f, -1.f}},    // no offsets: the line
        {0, 4, 0, 0.5f, {5.f, 1.f + 4.f, -2.f}}, // 4 above the midpoint
        {1, 4, -2, 0.f, s},                      // offsets vanish at the ends
        {1, 4, -2, 1.f, e},
        {0, 4, 0, 1.5f, {10.f, 2.f - 12.f, -4.f}}, // line clamps, offset does not
        {0, 4, 0, -0.5f, {0.f, -12.f, 0.f}},
    };
    for (const auto& c : cases) {
        const Vec3 got = Parabola(s, e, c.w, c.h, c.d, c.t);
        EXPECT_NEAR(got.x, c.want.x, 1e-5f) << "t=" << c.t;
        EXPECT_NEAR(got.y, c.want.y, 1e-5f) << "t=" << c.t;
        EXPECT_NEAR(got.z, c.want.z, 1e-5f) << "t=" << c.t;
    }
}
