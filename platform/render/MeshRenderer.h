#pragma once
// MeshRenderer: draws one primitive shape on its object.

#include "platform/core/Color.h"
#include "platform/render/RenderComponent.h"

namespace platform {

class MeshRenderer : public RenderComponent {
public:
    // --- Designer fields.
    PrimitiveShape shape = PrimitiveShape::Box;
    Vec3 size{1.f};   // extent along the object's local axes, metres (the shape's bounding box)
    Vec3 offset{0.f}; // centre of the shape in the object's local space, metres
    Color color;      // RGBA 0..1; alpha below 1 is see-through, 0 hides the shape

    // --- Operations.
    // Sets the color's alpha only (fades).
    void SetAlpha(float alpha) { color.a = alpha; }
    float alpha() const { return color.a; }

    void AppendParts(std::vector<RenderPart>& out) const override;
};

} // namespace platform
