#include "platform/render/ViewFrustum.h"

#include <cmath>

namespace platform {

WorldBounds UnitBoxBounds(const Mat4& model) {
    // Each world axis spans half the absolute sum of the matrix's row for it.
    WorldBounds b{Vec3(model[3]), Vec3(0.f)};
    for (int axis = 0; axis < 3; ++axis)
        b.half[axis] =
            0.5f * (std::abs(model[0][axis]) + std::abs(model[1][axis]) + std::abs(model[2][axis]));
    return b;
}

WorldBounds Union(const WorldBounds& a, const WorldBounds& b) {
    const Vec3 low = glm::min(a.centre - a.half, b.centre - b.half);
    const Vec3 high = glm::max(a.centre + a.half, b.centre + b.half);
    return {0.5f * (low + high), 0.5f * (high - low)};
}

ViewFrustum::ViewFrustum(const Mat4& m) {
    // A clip-space point is inside when -w <= x, y, z <= w: each bound is the
    // matrix's last row plus or minus one of the others.
    const Vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                         {m[0][1], m[1][1], m[2][1], m[3][1]},
                         {m[0][2], m[1][2], m[2][2], m[3][2]},
                         {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (int i = 0; i < 3; ++i) {
        planes_[2 * i] = row[3] + row[i];
        planes_[2 * i + 1] = row[3] - row[i];
    }
}

bool ViewFrustum::MayShow(const WorldBounds& b) const {
    for (const Vec4& p : planes_) {
        const Vec3 n(p);
        const float reach = glm::dot(b.half, glm::abs(n));
        if (glm::dot(n, b.centre) + p.w < -reach) return false;
    }
    return true;
}

} // namespace platform
