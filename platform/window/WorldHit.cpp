#include "platform/window/WorldHit.h"

#include "platform/camera/Plane.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace platform {

Ray PointerRay(const DrawnView& drawn, Vec2 pixel) {
    const float w = drawn.width > 0 ? static_cast<float>(drawn.width) : 1.f;
    const float h = drawn.height > 0 ? static_cast<float>(drawn.height) : 1.f;
    const Vec2 ndc(pixel.x / w * 2.f - 1.f, pixel.y / h * 2.f - 1.f);
    const Mat4 toWorld = glm::inverse(drawn.view.projection * drawn.view.view);
    const auto unproject = [&](float depth) {
        const Vec4 p = toWorld * Vec4(ndc, depth, 1.f);
        return Vec3(p) / p.w;
    };
    const Vec3 nearPoint = unproject(-1.f);
    return {nearPoint, math::Normalized(unproject(1.f) - nearPoint)};
}

float HitWorldRect(const RectTransform& rect, const DrawnView& drawn, const Ray& ray) {
    constexpr float kMiss = -1.f;
    Vec3 c[4]; // lower-left, upper-left, upper-right, lower-right
    rect.GetWorldCorners(c);
    // The painter leaves out a rectangle with a corner behind the viewer, so
    // the pointer does too: what is pressed is what was seen.
    for (const Vec3& p : c)
        if ((drawn.view.view * Vec4(p, 1.f)).z <= 0.f) return kMiss;

    const Vec3 across = c[3] - c[0], up = c[1] - c[0];
    const Vec3 normal = glm::cross(up, across);
    if (glm::dot(normal, normal) < 1e-12f) return kMiss; // no area: nothing to hit
    const Plane plane = Plane::FromNormalAndPoint(normal, c[0]);
    // Seen edge on (or nearly), the rectangle covers no pixels worth pressing;
    // rounding would otherwise decide.
    constexpr float kGrazing = 1e-4f;
    if (std::abs(glm::dot(plane.normal, ray.direction)) < kGrazing) return kMiss;
    float distance = 0.f;
    if (!plane.Raycast(ray, distance)) return kMiss;

    // The crossing as fractions (u, v) across and up the rectangle: the
    // rectangle's own local space, scaled to 0..1. The sides are a
    // parallelogram's, so a 2 x 2 system of dot products gives them.
    const Vec3 d = ray.GetPoint(distance) - c[0];
    const float aa = glm::dot(across, across), au = glm::dot(across, up), uu = glm::dot(up, up);
    const float da = glm::dot(d, across), du = glm::dot(d, up);
    const float det = aa * uu - au * au;
    if (std::abs(det) < 1e-12f) return kMiss;
    const float u = (da * uu - du * au) / det;
    const float v = (du * aa - da * au) / det;
    // A hair of tolerance keeps the edges in despite rounding.
    constexpr float kEdge = 1e-5f;
    if (u < -kEdge || u > 1.f + kEdge || v < -kEdge || v > 1.f + kEdge) return kMiss;
    return distance;
}

} // namespace platform
