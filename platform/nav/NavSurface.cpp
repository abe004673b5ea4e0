/*
 * Finds the top face of a box in local space and transforms its corners to the world one by one,
 * keeping the order around the quad that AddQuad expects.
 */
#include "platform/nav/NavSurface.h"

#include "platform/core/SceneObject.h"

namespace platform {

void NavSurface::WorldCorners(Vec3 out[4]) const {
    const Vec3 h = size * 0.5f;
    const float top = center.y + h.y;
    const Vec3 local[4] = {{center.x - h.x, top, center.z - h.z},
                           {center.x - h.x, top, center.z + h.z},
                           {center.x + h.x, top, center.z + h.z},
                           {center.x + h.x, top, center.z - h.z}};
    for (int i = 0; i < 4; ++i)
        out[i] = transform().TransformPoint(local[i]);
}

} // namespace platform
