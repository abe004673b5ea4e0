#pragma once
// One primitive to draw: a unit mesh placed by a matrix, with a color.

#include "platform/core/Math.h"
#include "platform/render/PrimitiveShape.h"

namespace platform {

struct RenderPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    Mat4 transform{1.f}; // unit mesh -> the owner's space (the object's, or the world's)
    Vec4 color{1.f};     // linear RGBA, 0..1; alpha below 1 draws see-through
};

} // namespace platform
