/*
 * Works out a capsule's ground outline from its world matrix. The chosen axis is scaled and
 * flattened onto the ground; the length left over decides between a circle and a stadium.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace platform {

Footprint CapsuleCollider::ComputeFootprint(const Mat4& m) const {
    PLATFORM_ASSERT(direction >= 0 && direction <= 2,
                    "CapsuleCollider: direction is 0 (x), 1 (y) or 2 (z)");
    const Vec3 c(m * Vec4(center.get(), 1.f));
    const int axisIndex = direction;
    const Vec3 axis(m[axisIndex]);
    const float axisScale = glm::length(axis);
    // The modulo picks the other two axes: for direction 1 these are 2 and 0.
    const float crossScale = std::max(glm::length(Vec3(m[(axisIndex + 1) % 3])),
                                      glm::length(Vec3(m[(axisIndex + 2) % 3])));
    Footprint f;
    f.x = c.x;
    f.y = c.z;
    f.radius = std::fabs(radius) * crossScale;
    // Half the segment between the two cap centres, in world space.
    const float half = std::max(0.f, 0.5f * std::fabs(height) * axisScale - f.radius);
    // An axis scaled to zero has no direction, so the division is avoided.
    const Vec3 segment = axisScale > 0.f ? axis * (half / axisScale) : Vec3(0.f);
    const float shadow = std::sqrt(segment.x * segment.x + segment.z * segment.z);
    // An upright capsule (or a sphere-like one) casts a circle.
    if (shadow < 1e-3f) {
        f.kind = Footprint::Kind::Circle;
        return f;
    }
    f.kind = Footprint::Kind::Stadium;
    f.angle = std::atan2(segment.z, segment.x);
    // Unscaled and lying flat, radius 0.5 and height 2 give a halfX of 0.5.
    f.halfX = shadow;
    return f;
}

} // namespace platform
