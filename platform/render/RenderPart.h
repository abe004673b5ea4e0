#pragma once
// One primitive to draw: a unit mesh placed by a matrix, with a color; or a
// soft shadow on the ground.

#include "platform/core/Math.h"
#include "platform/render/PrimitiveShape.h"

namespace platform {

struct RenderPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    Mat4 transform{1.f}; // unit mesh -> the owner's space (the object's, or the world's)
    Vec4 color{1.f};     // linear RGBA, 0..1; alpha below 1 draws see-through
    // A shadow is the unit disc (diameter 1 in XZ at y = 0, see ShadowMesh.h),
    // darkened by `color` with `color.a` at its centre fading to nothing at its
    // rim; `shape` is not used.
    bool shadow = false;
};

} // namespace platform
