#pragma once
// The view the renderer draws with, and where it comes from.
//
// Matrices follow the engine's left-handed coordinates (+X right, +Y up, +Z
// forward): the view looks down its +Z; the projection maps depth to OpenGL's
// clip range (-1..1).

#include "platform/core/Math.h"

namespace platform {

class Engine;

struct RenderView {
    Mat4 view{1.f};       // world -> view space
    Mat4 projection{1.f}; // view space -> clip space
    Vec3 eye{0.f};        // world position of the viewer, metres
};

// Supplies the view for each drawn frame (a camera, or a fixed view).
class ViewSource {
public:
    virtual ~ViewSource() = default;
    // Fills `out` for a picture of width x height pixels; false when there is
    // nothing to look through this frame (the picture is then only cleared).
    virtual bool CurrentView(Engine& engine, int width, int height, RenderView& out) = 0;
};

// A fixed perspective view from `eye` towards `target`.
class LookAtViewSource : public ViewSource {
public:
    Vec3 eye{0.f, 10.f, -10.f}; // metres
    Vec3 target{0.f};           // metres
    float fieldOfView = 60.f;   // vertical, degrees
    float nearPlane = 0.3f;     // metres
    float farPlane = 500.f;     // metres

    bool CurrentView(Engine& engine, int width, int height, RenderView& out) override;
};

namespace render {
// View matrix of an eye at `eye` looking at `target`.
Mat4 LookAtView(Vec3 eye, Vec3 target, Vec3 up = math::Up());
// Perspective projection, vertical field of view in degrees.
Mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
// Pixel position of a world point (origin bottom-left, z = distance along the
// view in metres). Behind the viewer z is negative.
Vec3 WorldToScreen(const RenderView& view, Vec3 world, int width, int height);
} // namespace render

} // namespace platform
