#pragma once
// The primitive shapes low-poly meshes are built from.

#include <optional>
#include <string_view>

namespace platform {

enum class PrimitiveShape {
    Box,      // unit cube centred on the origin
    Cylinder, // round column along Y, diameter 1, height 1, centred
    Cone,     // round base at y = -0.5, apex at y = +0.5, base diameter 1
    Sphere,   // diameter 1, centred
    Capsule,  // round column with domed ends, in the unit box; the domes are
              // half-spheres when the size is (w, 2w, w)
    Plane,    // flat square in XZ at y = 0, facing +Y, side 1
};

inline constexpr int kPrimitiveShapeCount = 6;

// The shape's name as scene files write it ("Box", "Cylinder", ...).
std::string_view PrimitiveShapeName(PrimitiveShape shape);
// The shape of a name, or nothing for an unknown name.
std::optional<PrimitiveShape> PrimitiveShapeFromName(std::string_view name);

} // namespace platform
