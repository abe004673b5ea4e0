/*
 * Computes one point of the arc: a height of 2 at t = 0.25 lifts the straight line by 2 - 0.5 =
 * 1.5.
 */
#include "game/pooling/Parabola.h"

namespace game {

platform::Vec3 Parabola(platform::Vec3 start, platform::Vec3 end, float width, float height,
                        float depth, float t) {
    auto bump = [t](float k) { return 4.f * k * t - 4.f * k * t * t; };
    const float line = platform::math::Clamp01(t);
    return start + (end - start) * line + platform::Vec3(bump(width), bump(height), bump(depth));
}

} // namespace game
