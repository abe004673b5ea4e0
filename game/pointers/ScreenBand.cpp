/*
 * Pure geometry for placing and turning pointers at the screen's edge or beside a panel. The
 * functions keep no state and work on the values passed in; the band functions and EntryBeside
 * take pixels, while the direction and the plane crossing are worked out in three dimensions.
 */
#include "game/pointers/ScreenBand.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kMinDirectionLength = 0.00001f;
constexpr float kRadiansToDegrees = 57.29578f;

// The second test sees the result of the first. With size 100 and border 60, a value of 50 becomes
// 60, which is past 40, and so ends as 40.
float ClampAxis(float value, float border, float size) {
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
    const platform::Vec3 v(target.x - cameraPosition.x, target.y - cameraPosition.y, target.z);
    const float length = glm::length(v);
    // A near-zero vector is not divided, which keeps NaN out; PointerAngle turns the zero result
    // into 0 degrees.
    return length > kMinDirectionLength ? v / length : platform::Vec3(0.f);
}

float PointerAngle(platform::Vec3 direction) {
    return std::atan2(direction.y, direction.x) * kRadiansToDegrees;
}

platform::Vec2 EntryBeside(platform::Vec2 from, platform::Vec2 to, platform::Vec2 boxMin,
                           platform::Vec2 boxMax, float gap, platform::Vec2 half) {
    const platform::Vec2 d = to - from;
    // Slab by slab: the latest of the two entries, the line reaching the box.
    float enter = 0.f;
    int side = -1; // the axis whose side the line enters by
    for (int axis = 0; axis < 2; ++axis) {
        // The line runs parallel to this axis's sides, so it cannot enter through them, and
        // dividing by zero is avoided.
        if (d[axis] == 0.f) continue;
        const float a = (boxMin[axis] - from[axis]) / d[axis];
        const float b = (boxMax[axis] - from[axis]) / d[axis];
        if (std::min(a, b) > enter) {
            enter = std::min(a, b);
            side = axis;
        }
    }
    enter = std::clamp(enter, 0.f, 1.f);
    const float length = glm::length(d);
    if (length <= 0.f) return from;
    const platform::Vec2 way = d / length;
    float back = gap;
    // Moving back along a slanted line gains less distance from the side, hence the division. From
    // (0, 0) to (100, 0), with a box starting at x 60, gap 10 and half width 25, enter is 0.6 and
    // back is 25: the icon's centre lands at x 35 and its edge touches the box.
    if (side >= 0) back = std::max(back, half[side] / std::abs(way[side]));
    return from + d * enter - way * back;
}

float FirstSideCrossing(const std::array<platform::Plane, platform::Camera::kPlaneCount>& planes,
                        const platform::Ray& ray) {
    float nearest = std::numeric_limits<float>::infinity();
    // Planes other than these four are ignored.
    for (int side : {platform::Camera::kLeft, platform::Camera::kRight, platform::Camera::kBottom,
                     platform::Camera::kTop}) {
        float enter = 0.f;
        if (planes[side].Raycast(ray, enter) && enter < nearest) nearest = enter;
    }
    return nearest;
}

} // namespace game
