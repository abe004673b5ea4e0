#pragma once
// Small compositions of primitives: the low-poly stand-ins for scenery models.
// Each model stands on its origin (y = 0 is the ground) and has its own size in
// metres and its own colors, which are engine defaults: a ModelRenderer scales
// and tints them.

#include "platform/render/RenderPart.h"
#include "platform/scene/EnumNames.h"

#include <vector>

namespace platform {

enum class PrimitiveModel {
    Tree,      // trunk and two leaf cones; about 1.6 m wide, 3.2 m tall
    House,     // walls, a roof ridge and a door; about 2.4 m wide, 2.6 m tall
    Rock,      // three squashed stones; about 1.3 m wide, 0.8 m tall
    WheatTuft, // bunches of stalks with ears; about 0.6 m wide, 0.9 m tall
};

inline constexpr int kPrimitiveModelCount = 4;

inline constexpr EnumName<PrimitiveModel> kPrimitiveModelNames[] = {
    {PrimitiveModel::Tree, "Tree"},
    {PrimitiveModel::House, "House"},
    {PrimitiveModel::Rock, "Rock"},
    {PrimitiveModel::WheatTuft, "WheatTuft"}};
constexpr std::span<const EnumName<PrimitiveModel>> EnumNames(PrimitiveModel) {
    return kPrimitiveModelNames;
}

// Appends the model's parts in model space, placed by `transform` and with each
// part's color multiplied by `tint`.
void AppendPrimitiveModel(PrimitiveModel model, const Mat4& transform, Vec4 tint,
                          std::vector<RenderPart>& out);

} // namespace platform
