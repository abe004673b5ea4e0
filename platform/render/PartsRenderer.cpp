#include "platform/render/PartsRenderer.h"

namespace platform {

void PartsRenderer::AppendParts(std::vector<RenderPart>& out) const {
    const auto append = [&](const Mat4& model) {
        for (const ModelPart& p : parts) {
            // A plane has no thickness; scaling its Y to zero would flatten its normals.
            Vec3 size = p.size;
            if (p.shape == PrimitiveShape::Plane) size.y = 1.f;
            out.push_back({p.shape, model * math::TRS(p.offset, math::FromEuler(p.rotation), size),
                           p.color.ToVec4()});
        }
    };
    const Mat4 whole = math::TRS(Vec3(0.f), math::Identity(), scale);
    if (copies.empty()) {
        append(whole);
        return;
    }
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const float s = i < copyScales.size() ? copyScales[i] : 1.f;
        append(whole * math::TRS(copies[i], math::Identity(), Vec3(s)));
    }
}

} // namespace platform
