/*
 * Holds fixed scenery models as constant tables of primitives and writes the chosen one into a
 * render list. AppendPrimitiveModel picks the table and hands it to Append, which makes one
 * placed, tinted part per row. Nothing is kept between calls, so the parts added depend only on
 * the arguments.
 */
#include "platform/render/PrimitiveModel.h"

namespace platform {
namespace {

// The model's own palette (linear RGB, 0..1).
constexpr Vec4 kBark{0.42f, 0.27f, 0.14f, 1.f};
constexpr Vec4 kLeaves{0.20f, 0.55f, 0.22f, 1.f};
constexpr Vec4 kLeavesLight{0.30f, 0.66f, 0.27f, 1.f};
constexpr Vec4 kWall{0.93f, 0.86f, 0.70f, 1.f};
constexpr Vec4 kRoof{0.70f, 0.22f, 0.16f, 1.f};
constexpr Vec4 kDoor{0.36f, 0.22f, 0.12f, 1.f};
constexpr Vec4 kStone{0.55f, 0.56f, 0.58f, 1.f};
constexpr Vec4 kStoneDark{0.44f, 0.45f, 0.48f, 1.f};
constexpr Vec4 kStalk{0.78f, 0.68f, 0.30f, 1.f};
constexpr Vec4 kEar{0.93f, 0.78f, 0.32f, 1.f};

struct Piece {
    PrimitiveShape shape;
    Vec3 centre; // metres, model space
    Vec3 size;   // metres
    Vec3 euler;  // degrees
    Vec4 color;
};

// The pieces overlap so that no gap shows: the trunk ends at y = 1.2, the lower cone spans 1.1 to
// 2.5 and the upper one 2.0 to 3.2.
constexpr Piece kTree[] = {
    {PrimitiveShape::Cylinder, {0.f, 0.6f, 0.f}, {0.3f, 1.2f, 0.3f}, {}, kBark},
    {PrimitiveShape::Cone, {0.f, 1.8f, 0.f}, {1.6f, 1.4f, 1.6f}, {}, kLeaves},
    {PrimitiveShape::Cone, {0.f, 2.6f, 0.f}, {1.2f, 1.2f, 1.2f}, {}, kLeavesLight},
};
// The roof's half diagonal is 1.4 * 0.707 = 0.99, which puts the ridge near y = 2.59. The door's
// face lies at z = -1.01 - 0.025 = -1.035, just in front of the wall at -1.0, so the two surfaces
// don't share a plane and flicker.
constexpr Piece kHouse[] = {
    {PrimitiveShape::Box, {0.f, 0.8f, 0.f}, {2.4f, 1.6f, 2.0f}, {}, kWall},
    // A box turned 45 degrees about the ridge and half sunk into the walls
    // makes a gable roof.
    {PrimitiveShape::Box, {0.f, 1.6f, 0.f}, {2.6f, 1.4f, 1.4f}, {45.f, 0.f, 0.f}, kRoof},
    {PrimitiveShape::Box, {0.f, 0.5f, -1.01f}, {0.5f, 1.0f, 0.05f}, {}, kDoor},
};
// The large stone spans y = -0.1 to 0.7, so its rounded underside is sunk into the ground.
constexpr Piece kRock[] = {
    {PrimitiveShape::Sphere, {0.f, 0.3f, 0.f}, {1.0f, 0.8f, 0.9f}, {0.f, 20.f, 0.f}, kStone},
    {PrimitiveShape::Sphere, {0.4f, 0.2f, 0.25f}, {0.5f, 0.4f, 0.5f}, {}, kStoneDark},
    {PrimitiveShape::Sphere, {-0.35f, 0.15f, -0.3f}, {0.4f, 0.3f, 0.4f}, {}, kStoneDark},
};
// Bunches of stalks, each with its ears on top, leaning a little apart: boxes
// only, as a field shows many tufts at once.
constexpr Piece kWheat[] = {
    {PrimitiveShape::Box, {0.f, 0.34f, 0.f}, {0.16f, 0.68f, 0.16f}, {0.f, 20.f, 0.f}, kStalk},
    {PrimitiveShape::Box, {0.f, 0.8f, 0.f}, {0.2f, 0.26f, 0.2f}, {0.f, 20.f, 0.f}, kEar},
    {PrimitiveShape::Box, {0.2f, 0.3f, 0.1f}, {0.14f, 0.6f, 0.14f}, {0.f, 50.f, -10.f}, kStalk},
    {PrimitiveShape::Box, {0.26f, 0.7f, 0.1f}, {0.18f, 0.24f, 0.18f}, {0.f, 50.f, -10.f}, kEar},
    {PrimitiveShape::Box, {-0.17f, 0.29f, -0.13f}, {0.14f, 0.58f, 0.14f}, {8.f, 0.f, 9.f}, kStalk},
    {PrimitiveShape::Box, {-0.22f, 0.68f, -0.16f}, {0.18f, 0.24f, 0.18f}, {8.f, 0.f, 9.f}, kEar},
    {PrimitiveShape::Box, {-0.05f, 0.27f, 0.22f}, {0.13f, 0.54f, 0.13f}, {-9.f, 70.f, 0.f}, kStalk},
    {PrimitiveShape::Box, {-0.06f, 0.63f, 0.27f}, {0.17f, 0.22f, 0.17f}, {-9.f, 70.f, 0.f}, kEar},
};

// N is deduced from the table, so rows can be added without keeping a count. The palette's alpha
// is 1, so tint.a becomes the alpha of each part.
template <std::size_t N>
void Append(const Piece (&pieces)[N], const Mat4& transform, Vec4 tint,
            std::vector<RenderPart>& out) {
    for (const Piece& p : pieces)
        out.push_back({p.shape, transform * math::TRS(p.centre, math::FromEuler(p.euler), p.size),
                       p.color * tint});
}

} // namespace

void AppendPrimitiveModel(PrimitiveModel model, const Mat4& transform, Vec4 tint,
                          std::vector<RenderPart>& out) {
    // There is no default: a value outside these cases appends nothing. A new model needs a case
    // here as well as its name and the count in the header.
    switch (model) {
    case PrimitiveModel::Tree:
        Append(kTree, transform, tint, out);
        break;
    case PrimitiveModel::House:
        Append(kHouse, transform, tint, out);
        break;
    case PrimitiveModel::Rock:
        Append(kRock, transform, tint, out);
        break;
    case PrimitiveModel::WheatTuft:
        Append(kWheat, transform, tint, out);
        break;
    }
}

} // namespace platform
