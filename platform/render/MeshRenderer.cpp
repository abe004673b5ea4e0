#include "platform/render/MeshRenderer.h"

namespace platform {

void MeshRenderer::AppendParts(std::vector<RenderPart>& out) const {
    // A plane has no thickness; scaling its Y to zero would flatten its normals.
    Vec3 scale = size;
    if (shape == PrimitiveShape::Plane) scale.y = 1.f;
    out.push_back({shape, math::TRS(offset, math::Identity(), scale), color.ToVec4()});
}

} // namespace platform
