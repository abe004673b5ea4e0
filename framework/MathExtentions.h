#pragma once
// Vector helpers on world positions.

#include "platform/core/Math.h"

namespace Corvane::MathExtentions {

// (value - min) / (max - min), not clamped.
inline float GetPercentOfValueInRange(float value, float min, float max) {
    return (value - min) / (max - min);
}
inline platform::Vec3 GetDirection(platform::Vec3 from, platform::Vec3 to) {
    return to - from;
}
// Unit length; zero when the length is not above 0.00001.
inline platform::Vec3 GetDirectionNormalized(platform::Vec3 from, platform::Vec3 to) {
    return platform::math::Normalized(to - from);
}
inline platform::Vec3 GetDirectionIgnoreY(platform::Vec3 from, platform::Vec3 to) {
    platform::Vec3 d = to - from;
    d.y = 0.f;
    return d;
}
inline platform::Vec3 GetDirectionNormalizedIgnoreY(platform::Vec3 from, platform::Vec3 to) {
    return platform::math::Normalized(GetDirectionIgnoreY(from, to));
}

} // namespace Corvane::MathExtentions
