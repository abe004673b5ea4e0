#pragma once
// Camera: turns the world into the screen and back.
//
// The camera looks along its object's forward (+Z) with its up (+Y); the
// object's scale plays no part. Screen points are pixels of the screen in
// Engine::screen(), origin bottom-left, x right, y up; their z is the depth: the
// distance in metres along the view direction (negative behind the camera).
//
// Every live camera is known to the CameraService (add it to the engine before
// any camera wakes). The main camera is the first live camera with `isMain` set.

#include "platform/camera/Plane.h"
#include "platform/camera/Ray.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/EnumNames.h"

#include <array>
#include <cstdint>
#include <span>

namespace platform {

class CameraService;

enum class Projection : std::uint8_t {
    Perspective,  // sizes shrink with depth; the view widens by fieldOfView
    Orthographic, // no perspective; the view is 2 * orthographicSize high
};
inline constexpr EnumName<Projection> kProjectionNames[] = {
    {Projection::Perspective, "Perspective"}, {Projection::Orthographic, "Orthographic"}};
constexpr std::span<const EnumName<Projection>> EnumNames(Projection) {
    return kProjectionNames;
}

class Camera : public Component {
public:
    // --- Designer fields (engine defaults).
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.f;     // vertical, degrees, in (0, 180); perspective only
    float orthographicSize = 5.f; // half the view's height, metres; orthographic only
    float nearClipPlane = 0.3f;   // depth of the near view plane, metres (> 0 in perspective)
    float farClipPlane = 1000.f;  // depth of the far view plane, metres (> near)
    bool isMain = false;          // may be the main camera

    // The view planes, in the order ViewPlanes() returns them.
    enum PlaneIndex { kLeft, kRight, kBottom, kTop, kNear, kFar, kPlaneCount };

    // --- The screen it draws to.
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the screen (1 for an empty screen).
    float aspect() const;
    bool orthographic() const { return projection == Projection::Orthographic; }

    // --- World and screen.
    // Pixels and depth of a world point. A point in the camera's own plane
    // (depth 0) is treated as lying a hair in front of it, so the result is
    // finite.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point at screen pixel (x, y) and depth z: the inverse of
    // WorldToScreenPoint.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The ray from the near plane through a screen pixel, into the view.
    Ray ScreenPointToRay(Vec2 screen) const;

    // The six planes that bound the view, in world space, normals pointing into
    // the view: a point is in view when every plane's GetDistanceToPoint is >= 0.
    std::array<Plane, kPlaneCount> ViewPlanes() const;

    // --- Facing the camera.
    // The world rotation that looks the way the camera looks: forward along
    // its view, up as close to its up as possible (what billboards turn to).
    // Worked out once per pose of the camera, however many objects ask.
    Quat FacingRotation() const;

    // --- Matrices for drawing (OpenGL clip space: depth -1 at near, 1 at far).
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    // --- Engine callbacks.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's width and height at depth 1 (perspective) or in metres
    // (orthographic).
    Vec2 HalfExtent() const;

    CameraService* cameras_ = nullptr;
    // FacingRotation for the pose its object had at facingVersion_.
    mutable Quat facing_{1.f, 0.f, 0.f, 0.f};
    mutable std::uint32_t facingVersion_ = 0;
    mutable bool facingKnown_ = false;
};

} // namespace platform
