#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace platform {

Footprint BoxCollider::ComputeFootprint(const Mat4& m) const {
    const Vec3 c(m * Vec4(center.get(), 1.f));
    Footprint f;
    f.kind = Footprint::Kind::Box;
    f.x = c.x;
    f.y = c.z;
    f.angle = ground::PoseOf(m).angle;
    // The local x side lies along the angle, the local z side across it.
    f.halfX = 0.5f * std::fabs(size.get().x) * glm::length(Vec3(m[0]));
    f.halfY = 0.5f * std::fabs(size.get().z) * glm::length(Vec3(m[2]));
    return f;
}

} // namespace platform
