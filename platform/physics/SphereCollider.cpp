/*
 * Flattens the sphere to a ground circle, its radius scaled by the longest matrix axis: 0.5 under
 * scale (1, 3, 2) gives 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

Footprint SphereCollider::ComputeFootprint(const Mat4& m) const {
    const Vec3 c(m * Vec4(center.get(), 1.f));
    const float scale =
        std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    Footprint f;
    f.kind = Footprint::Kind::Circle;
    f.x = c.x;
    f.y = c.z;
    f.radius = std::fabs(radius) * scale;
    return f;
}

} // namespace platform
