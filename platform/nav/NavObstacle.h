#pragma once
// NavObstacle: a static obstacle cut out of the navigation mesh when it is
// built (grown by the agent radius of the build settings). A box or an upright
// cylinder in the object's local space; it follows the object's position,
// rotation about the vertical axis and scale at build time. Obstacles that
// appear or move later are not seen until the mesh is built again.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/EnumNames.h"

#include <span>

namespace platform {

enum class NavObstacleShape { Box, Cylinder };
inline constexpr EnumName<NavObstacleShape> kNavObstacleShapeNames[] = {
    {NavObstacleShape::Box, "Box"}, {NavObstacleShape::Cylinder, "Cylinder"}};
constexpr std::span<const EnumName<NavObstacleShape>> EnumNames(NavObstacleShape) {
    return kNavObstacleShapeNames;
}

class NavObstacle : public Component {
public:
    // --- Designer fields.
    NavObstacleShape shape = NavObstacleShape::Box;
    Vec3 center{0.f};    // local metres, centre of the shape
    Vec3 size{1.f};      // local metres, box size
    float radius = 0.5f; // local metres, cylinder radius (scaled by the larger of x, z scale)
    float height = 2.f;  // local metres, cylinder height (scaled by y scale)

    // The footprint on the ground in world space and its vertical range.
    struct Footprint {
        Vec3 corners[4]; // box: corners in order around it
        Vec3 base;       // cylinder: centre of the bottom face
        float radius = 0.f;
        float minY = 0.f, maxY = 0.f;
    };
    Footprint WorldFootprint() const;
};

} // namespace platform
