/*
 * Converts shapes to names and back through one table indexed by the enum's value.
 */
#include "platform/render/PrimitiveShape.h"

#include <array>

namespace platform {
namespace {
// Must keep the enumerators' order, since both lookups cast between index and shape.
constexpr std::array<std::string_view, kPrimitiveShapeCount> kNames = {
    "Box", "Cylinder", "Cone", "Sphere", "Capsule", "Plane"};
}

std::string_view PrimitiveShapeName(PrimitiveShape shape) {
    return kNames[static_cast<std::size_t>(shape)];
}

// The match is exact, including case.
std::optional<PrimitiveShape> PrimitiveShapeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PrimitiveShape>(i);
    return std::nullopt;
}

} // namespace platform
