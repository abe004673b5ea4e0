/*
 * Turns a model written as data into render parts. The part list, the packed arrays and the copies
 * all end in one lambda that builds each part's matrix. Start only reports arrays of the wrong
 * length; AppendParts applies the same limits itself on each call.
 */
#include "platform/render/PartsRenderer.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

// The smaller count wins, so neither array is read past its end: 3 shapes with 30 numbers give
// min(3, 30 / 13) = 2.
std::size_t PartsRenderer::packedCount() const {
    return std::min(packedShapes.size(), packed.size() / kPackedFloats);
}

void PartsRenderer::Start() {
    if (packed.size() != packedShapes.size() * kPackedFloats)
        engine().log().Error("PartsRenderer on \"{}\": {} packed shapes need {} numbers, "
                             "\"packed\" has {}; only {} parts are drawn",
                             object().Path(), packedShapes.size(),
                             packedShapes.size() * kPackedFloats, packed.size(), packedCount());
    if (copies.size() % kCopyFloats != 0)
        engine().log().Error("PartsRenderer on \"{}\": \"copies\" has {} numbers, not four "
                             "a copy; the last {} are left out",
                             object().Path(), copies.size(), copies.size() % kCopyFloats);
}

void PartsRenderer::AppendParts(std::vector<RenderPart>& out) const {
    const auto add = [&](const Mat4& model, PrimitiveShape shape, Vec3 offset, Vec3 size,
                         Vec3 rotation, Vec4 color) {
        // A plane has no thickness; scaling its Y to zero would flatten its normals.
        if (shape == PrimitiveShape::Plane) size.y = 1.f;
        out.push_back({shape, model * math::TRS(offset, math::FromEuler(rotation), size), color});
    };
    const std::size_t packedParts = packedCount();
    const auto append = [&](const Mat4& model) {
        for (const ModelPart& p : parts)
            add(model, p.shape, p.offset, p.size, p.rotation, p.color.ToVec4());
        for (std::size_t i = 0; i < packedParts; ++i) {
            const float* f = packed.data() + i * kPackedFloats;
            add(model, packedShapes[i], {f[0], f[1], f[2]}, {f[3], f[4], f[5]}, {f[6], f[7], f[8]},
                {f[9], f[10], f[11], f[12]});
        }
    };
    // The scale sits outside each copy's matrix, so it stretches the copies' offsets too: with
    // scale 2, a copy at x = 3 lands at x = 6.
    const Mat4 whole = math::TRS(Vec3(0.f), math::Identity(), scale);
    if (copies.empty()) {
        append(whole);
        return;
    }
    // Stops before an incomplete tail: 10 numbers give copies at 0 and 4 and leave 2 unread. With
    // one to three numbers nothing is drawn, since the list is not empty.
    for (std::size_t i = 0; i + kCopyFloats <= copies.size(); i += kCopyFloats) {
        const float* c = copies.data() + i;
        append(whole * math::TRS({c[0], c[1], c[2]}, math::Identity(), Vec3(c[3])));
    }
}

} // namespace platform
