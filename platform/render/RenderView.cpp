/*
 * Builds left-handed view and projection matrices with GLM and uses them to carry world points to
 * pixels.
 */
#include "platform/render/RenderView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

bool LookAtViewSource::CurrentView(Engine&, int width, int height, RenderView& out) {
    // An empty picture has no aspect ratio; a height of 0 would divide by zero below.
    if (width <= 0 || height <= 0) return false;
    out.view = render::LookAtView(eye, target);
    out.projection =
        render::Perspective(fieldOfView, static_cast<float>(width) / height, nearPlane, farPlane);
    out.eye = eye;
    return true;
}

namespace render {

Mat4 LookAtView(Vec3 eye, Vec3 target, Vec3 up) {
    return glm::lookAtLH(eye, target, up);
}

Mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveLH_NO(glm::radians(fieldOfViewDegrees), aspect, nearPlane, farPlane);
}

Vec3 WorldToScreen(const RenderView& view, Vec3 world, int width, int height) {
    const Vec4 v = view.view * Vec4(world, 1.f);
    const Vec4 clip = view.projection * v;
    // A point level with the eye has w = 0 and no pixel position, so only its depth is meaningful.
    if (clip.w == 0.f) return {0.f, 0.f, v.z};
    const Vec3 ndc = Vec3(clip) / clip.w;
    // Maps -1..1 to pixels: x = 0.5 at width 800 gives 0.75 * 800 = 600.
    return {(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, v.z};
}

} // namespace render
} // namespace platform
