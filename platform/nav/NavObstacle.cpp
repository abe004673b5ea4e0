/*
 * Turns a box or cylinder in local space into a world footprint with a vertical range, the form in
 * which the service passes it to the mesh builder.
 */
#include "platform/nav/NavObstacle.h"

#include "platform/core/SceneObject.h"

#include <algorithm>

namespace platform {

NavObstacle::Footprint NavObstacle::WorldFootprint() const {
    Footprint f;
    const Transform& t = transform();
    if (shape == NavObstacleShape::Box) {
        const Vec3 h = size * 0.5f;
        const Vec3 local[4] = {{center.x - h.x, center.y - h.y, center.z - h.z},
                               {center.x - h.x, center.y - h.y, center.z + h.z},
                               {center.x + h.x, center.y - h.y, center.z + h.z},
                               {center.x + h.x, center.y - h.y, center.z - h.z}};
        // Starts beyond real heights so the first corner replaces both; bottom and top corners
        // then widen the range, even if a negative scale swaps them.
        f.minY = 1e30f;
        f.maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            f.corners[i] = t.TransformPoint(local[i]);
            const Vec3 up = t.TransformPoint(local[i] + Vec3(0.f, size.y, 0.f));
            f.minY = std::min({f.minY, f.corners[i].y, up.y});
            f.maxY = std::max({f.maxY, f.corners[i].y, up.y});
        }
    } else {
        const Vec3 s = t.lossyScale();
        f.base = t.TransformPoint(center - Vec3(0.f, height * 0.5f, 0.f));
        // The result stays a circle: radius 0.5 with scales 2 in x and 3 in z gives 1.5.
        f.radius = radius * std::max(std::abs(s.x), std::abs(s.z));
        f.minY = f.base.y;
        f.maxY = f.base.y + height * std::abs(s.y);
    }
    return f;
}

} // namespace platform
