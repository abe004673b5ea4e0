#pragma once
// PartsRenderer: a low-poly model written out part by part in the scene file
// (a building, a border of trees, the paths): one component draws the whole
// of it, so a building stays one object however many parts it has. Marked
// static, its parts are placed once and drawn batched with the other scenery.

#include "platform/core/Color.h"
#include "platform/render/RenderComponent.h"

#include <vector>

namespace platform {

// One part: a primitive shape in the model's space.
struct ModelPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    Vec3 offset{0.f};   // the shape's centre, metres
    Vec3 size{1.f};     // extent along the part's own axes, metres (a plane's y is unused)
    Vec3 rotation{0.f}; // degrees (Euler, as an object's rotation)
    Color color;        // RGBA 0..1; alpha below 1 is see-through, 0 hides the part
};

class PartsRenderer : public RenderComponent {
public:
    // --- Designer fields.
    std::vector<ModelPart> parts;
    // More parts, packed for quick reading (what a generator writes): the
    // shapes in `packedShapes`, and for each of them kPackedFloats numbers in
    // `packed`: offset xyz, size xyz, rotation xyz (degrees), colour rgba.
    std::vector<PrimitiveShape> packedShapes;
    std::vector<float> packed;
    Vec3 scale{1.f}; // multiplies the whole model along the object's local axes
    // Copies of the whole model, four numbers each: an offset xyz (metres, in
    // the object's space) and a scale: a row of trees written once. Empty:
    // the model once, unmoved.
    std::vector<float> copies;

    static constexpr std::size_t kPackedFloats = 13;
    static constexpr std::size_t kCopyFloats = 4;

    // The packed parts there are numbers for (a shape without its 13 numbers
    // is left out; Start reports the mismatch, and a copy short of its four).
    std::size_t packedCount() const;

    void Start() override;
    void AppendParts(std::vector<RenderPart>& out) const override;
};

} // namespace platform
