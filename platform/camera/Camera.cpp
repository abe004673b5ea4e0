/*
 * Converts between world points and screen pixels, and derives the view planes and drawing
 * matrices from the same few fields. HalfExtent is the shared base: point conversion, side planes
 * and the orthographic matrix all take the view's size from it. Results are worked out from the
 * current transform and screen on each call, except FacingRotation, which is cached per pose.
 * Enabling the camera adds it to the CameraService and disabling removes it.
 */
#include "platform/camera/Camera.h"

#include "platform/camera/CameraService.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace platform {

namespace {
// Depth used for points in the camera's own plane, metres.
constexpr float kMinDepth = 1e-6f;
} // namespace

int Camera::pixelWidth() const {
    return engine().screen().width;
}
int Camera::pixelHeight() const {
    return engine().screen().height;
}

float Camera::aspect() const {
    const auto& s = engine().screen();
    // An empty screen, such as one of zero height, gives 1 instead of a division by zero.
    return s.width > 0 && s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height)
                                       : 1.f;
}

Vec2 Camera::HalfExtent() const {
    // In perspective this is the half height at depth 1: 60 degrees gives tan(30°), about 0.577.
    // Callers scale it by depth themselves.
    const float halfHeight =
        orthographic() ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

Quat Camera::FacingRotation() const {
    const Transform& t = transform();
    // The flag is needed for the first call, when the initial facingVersion_ of 0 could match the
    // transform's version by chance.
    if (!facingKnown_ || facingVersion_ != t.poseVersion()) {
        facingVersion_ = t.poseVersion();
        facing_ = math::LookRotation(t.forward(), t.up());
        facingKnown_ = true;
    }
    return facing_;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform& t = transform();
    // Undoes position and rotation only, so the object's scale never enters and view.z stays in
    // metres.
    const Vec3 view = glm::inverse(t.rotation()) * (world - t.position());
    Vec2 ndc = Vec2(view.x, view.y) / HalfExtent();
    if (!orthographic()) {
        // Only the divisor is held away from zero, keeping its sign; the depth returned below is
        // the true one.
        const float w =
            std::abs(view.z) < kMinDepth ? (view.z < 0.f ? -kMinDepth : kMinDepth) : view.z;
        ndc /= w;
    }
    // Maps -1..1 to pixels: 0 on a screen 1920 wide lands at 960.
    return {(ndc.x + 1.f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndc.y + 1.f) * 0.5f * static_cast<float>(pixelHeight()), view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float width = static_cast<float>(pixelWidth());
    const float height = static_cast<float>(pixelHeight());
    // The reverse mapping: pixel 960 of 1920 gives 0. An empty screen yields the centre of the
    // view.
    const Vec2 ndc(width > 0.f ? screen.x / width * 2.f - 1.f : 0.f,
                   height > 0.f ? screen.y / height * 2.f - 1.f : 0.f);
    Vec2 xy = ndc * HalfExtent();
    // Undoes the perspective divide, since the view widens in proportion to depth.
    if (!orthographic()) xy *= screen.z;
    const Transform& t = transform();
    return t.position() + t.rotation() * Vec3(xy, screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // In perspective the near plane must lie in front of the eye: at depth 0 the origin would be
    // the eye itself, leaving no direction to normalise.
    const Vec3 origin = ScreenToWorldPoint({screen, nearClipPlane});
    const Vec3 direction =
        orthographic() ? transform().forward() : math::Normalized(origin - transform().position());
    return {origin, direction};
}

std::array<Plane, Camera::kPlaneCount> Camera::ViewPlanes() const {
    // In view space first (x right, y up, z along the view), then moved to the world.
    const Vec2 h = HalfExtent();
    std::array<Plane, kPlaneCount> view;
    if (orthographic()) {
        // A point is inside when dot(normal, point) + distance >= 0, so this one reads x >= -h.x.
        view[kLeft] = {{1.f, 0.f, 0.f}, h.x};
        view[kRight] = {{-1.f, 0.f, 0.f}, h.x};
        view[kBottom] = {{0.f, 1.f, 0.f}, h.y};
        view[kTop] = {{0.f, -1.f, 0.f}, h.y};
    } else {
        // Side planes pass through the eye and contain the view's edges: the left
        // one holds (-h.x, y, 1) for every y, so its inward normal is (1, 0, h.x).
        view[kLeft] = {glm::normalize(Vec3(1.f, 0.f, h.x)), 0.f};
        view[kRight] = {glm::normalize(Vec3(-1.f, 0.f, h.x)), 0.f};
        view[kBottom] = {glm::normalize(Vec3(0.f, 1.f, h.y)), 0.f};
        view[kTop] = {glm::normalize(Vec3(0.f, -1.f, h.y)), 0.f};
    }
    // Reads z >= nearClipPlane; the far plane below reads z <= farClipPlane.
    view[kNear] = {{0.f, 0.f, 1.f}, -nearClipPlane};
    view[kFar] = {{0.f, 0.f, -1.f}, farClipPlane};

    const Transform& t = transform();
    const Quat rotation = t.rotation();
    const Vec3 eye = t.position();
    std::array<Plane, kPlaneCount> world;
    for (int i = 0; i < kPlaneCount; ++i) {
        const Vec3 n = rotation * view[i].normal;
        // A world point is eye + rotation * v, so its dot product with n holds an extra dot(n,
        // eye). Taking that off here keeps every distance the same as in view space.
        world[i] = {n, view[i].distance - glm::dot(n, eye)};
    }
    return world;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Inverts the camera's pose with a scale of 1, to agree with WorldToScreenPoint.
    return glm::inverse(math::TRS(t.position(), t.rotation(), Vec3(1.f)));
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic()) {
        const Vec2 h = HalfExtent();
        // Left-handed, because the view looks along +Z.
        return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

void Camera::OnEnable() {
    cameras_ = engine().GetService<CameraService>();
    // Cameras cannot work unregistered, so a missing service stops here and not at the Add call
    // below.
    PLATFORM_ASSERT(cameras_, "Camera: add the CameraService to the engine before cameras wake");
    cameras_->Add(*this);
}

void Camera::OnDisable() {
    // The pointer is still null if OnEnable never ran.
    if (cameras_) cameras_->Remove(*this);
}

} // namespace platform
