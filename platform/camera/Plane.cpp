/*
 * Builds planes from a normal and a point, and intersects them with rays.
 */
#include "platform/camera/Plane.h"

#include <cmath>

namespace platform {

Plane Plane::FromNormalAndPoint(Vec3 normal, Vec3 point) {
    const Vec3 n = math::Normalized(normal);
    return {n, -glm::dot(n, point)};
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    if (std::abs(along) < 1e-7f) {
        enter = 0.f;
        return false;
    }
    // From y = 5 straight down onto y = 1: -4 / -1 = 4.
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.f;
}

} // namespace platform
