/*
 * Places the chosen model by offset and scale, unturned, in the object's space.
 */
#include "platform/render/ModelRenderer.h"

namespace platform {

void ModelRenderer::AppendParts(std::vector<RenderPart>& out) const {
    AppendPrimitiveModel(model, math::TRS(offset, math::Identity(), scale), tint.ToVec4(), out);
}

} // namespace platform
