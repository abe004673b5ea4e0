#pragma once
// A half-line from an origin along a unit direction.

#include "platform/core/Math.h"

namespace platform {

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction = math::Forward(); // unit length

    // The point `distance` metres along the ray.
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace platform
