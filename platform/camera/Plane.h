#pragma once
// A plane as a unit normal and a distance: the points p with
// dot(normal, p) + distance == 0. Points on the side the normal points to have a
// positive signed distance.

#include "platform/camera/Ray.h"
#include "platform/core/Math.h"

namespace platform {

struct Plane {
    Vec3 normal = math::Up(); // unit length
    float distance = 0.f;     // metres

    // The plane through `point` facing along `normal` (normalised here).
    static Plane FromNormalAndPoint(Vec3 normal, Vec3 point);

    // Signed distance in metres: positive on the side the normal points to.
    float GetDistanceToPoint(Vec3 point) const { return glm::dot(normal, point) + distance; }
    bool GetSide(Vec3 point) const { return GetDistanceToPoint(point) > 0.f; }

    // Where the ray meets the plane. True when it does so ahead of its origin;
    // `enter` is then the distance along the ray. A ray parallel to the plane
    // misses (enter = 0); one that meets it behind its origin misses with a
    // negative `enter`.
    bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace platform
