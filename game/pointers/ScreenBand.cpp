/*
 * Pure functions on points, rays and planes, with no state between calls. For an icon,
 * FirstSideCrossing finds where to stop along the ray, ClampToBand fits the projected point, and
 * PointerDirection feeds PointerAngle.
 */
#include "game/pointers/ScreenBand.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kMinDirectionLength = 0.00001f;
constexpr float kRadiansToDegrees = 57.29578f;

float ClampAxis(float value, float border, float size) {
    // The far edge is tested second, on the value already moved: with border 60 and size 100, 10
    // becomes 60 and then 40.
    if (value <= border) value = border;
    if (value >= size - border) value = size - border;
    return value;
}

} // namespace

platform::Vec2 ClampToBand(platform::Vec2 screen, float border, float width, float height) {
    return {ClampAxis(screen.x, border, width), ClampAxis(screen.y, border, height)};
}

bool InsideBand(platform::Vec2 screen, float border, float width, float height) {
    return screen.x > border && screen.y > border && screen.x < width - border &&
           screen.y < height - border;
}

platform::Vec3 PointerDirection(platform::Vec3 cameraPosition, platform::Vec3 target) {
    // A camera at (1, 2, -10) and a target at (4, 6, 0) give (3, 4, 0), length 5, so (0.6, 0.8,
    // 0), which PointerAngle turns into about 53.13 degrees.
    const platform::Vec3 v(target.x - cameraPosition.x, target.y - cameraPosition.y, target.z);
    const float length = glm::length(v);
    return length > kMinDirectionLength ? v / length : platform::Vec3(0.f);
}

float PointerAngle(platform::Vec3 direction) {
    return std::atan2(direction.y, direction.x) * kRadiansToDegrees;
}

float FirstSideCrossing(const std::array<platform::Plane, platform::Camera::kPlaneCount>& planes,
                        const platform::Ray& ray) {
    // Stays infinite when no plane is hit, so a caller has to bound the result before using it as
    // a distance.
    float nearest = std::numeric_limits<float>::infinity();
    for (int side : {platform::Camera::kLeft, platform::Camera::kRight, platform::Camera::kBottom,
                     platform::Camera::kTop}) {
        float enter = 0.f;
        if (planes[side].Raycast(ray, enter) && enter < nearest) nearest = enter;
    }
    return nearest;
}

} // namespace game
