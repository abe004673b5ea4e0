#pragma once
// NavSurface: marks walkable ground for the navigation mesh. The top face of a
// box in the object's local space is walkable; the box follows the object's
// position, rotation about the vertical axis and scale at build time.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class NavSurface : public Component {
public:
    // --- Designer fields.
    Vec3 center{0.f};           // local metres, centre of the box
    Vec3 size{10.f, 0.f, 10.f}; // local metres; y is the box thickness (0: a plane)

    // The four corners of the walkable top face in world space, in order around it.
    void WorldCorners(Vec3 out[4]) const;
};

} // namespace platform
