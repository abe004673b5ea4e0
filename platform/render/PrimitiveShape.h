#pragma once
// The primitive shapes low-poly meshes are built from. Scene files name them
// as written here ("Box", "Cylinder", ...).

#include "platform/scene/EnumNames.h"

namespace platform {

enum class PrimitiveShape {
    Box,      // unit cube centred on the origin
    Cylinder, // round column along Y, diameter 1, height 1, centred
    Cone,     // round base at y = -0.5, apex at y = +0.5, base diameter 1
    Sphere,   // diameter 1, centred
    Capsule,  // round column with domed ends, in the unit box; the domes are
              // half-spheres when the size is (w, 2w, w)
    Plane,    // flat square in XZ at y = 0, facing +Y, side 1
    // Roofs. Each fills the unit box: its base is the square at y = -0.5.
    Prism,   // gable roof: two slopes meeting in a ridge along X at y = +0.5, z = 0
    Hip,     // hipped roof: four slopes, the ridge along X from x = -0.25 to +0.25
    Pyramid, // four slopes meeting in an apex at y = +0.5
};

inline constexpr int kPrimitiveShapeCount = 9;

inline constexpr EnumName<PrimitiveShape> kPrimitiveShapeNames[] = {
    {PrimitiveShape::Box, "Box"},         {PrimitiveShape::Cylinder, "Cylinder"},
    {PrimitiveShape::Cone, "Cone"},       {PrimitiveShape::Sphere, "Sphere"},
    {PrimitiveShape::Capsule, "Capsule"}, {PrimitiveShape::Plane, "Plane"},
    {PrimitiveShape::Prism, "Prism"},     {PrimitiveShape::Hip, "Hip"},
    {PrimitiveShape::Pyramid, "Pyramid"}};
constexpr std::span<const EnumName<PrimitiveShape>> EnumNames(PrimitiveShape) {
    return kPrimitiveShapeNames;
}

} // namespace platform
