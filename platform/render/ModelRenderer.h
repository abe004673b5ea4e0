#pragma once
// ModelRenderer: draws a small composition of primitives (a tree, a house, a
// rock, a wheat tuft) standing on its object.

#include "platform/core/Color.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/render/RenderComponent.h"

namespace platform {

class ModelRenderer : public RenderComponent {
public:
    // --- Designer fields.
    PrimitiveModel model = PrimitiveModel::Tree;
    Vec3 scale{1.f};  // multiplies the model's own size along the object's local axes
    Vec3 offset{0.f}; // where the model stands in the object's local space, metres
    Color tint;       // multiplies the model's colors; its alpha fades the whole model

    // --- Operations.
    void SetAlpha(float alpha) { tint.a = alpha; }
    float alpha() const { return tint.a; }

    void AppendParts(std::vector<RenderPart>& out) const override;
};

} // namespace platform
