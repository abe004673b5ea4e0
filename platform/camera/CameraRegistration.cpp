/*
 * Binds the field names used in scene files to the members of four camera components, with the
 * limits a value must meet. A bound on one field sits on that field; a rule that spans several
 * values is a Check on the whole component, which reports its failure under the field at fault.
 */
#include "platform/camera/CameraRegistration.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/ScreenKeepOut.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/ComponentRegistry.h"

#include <fmt/format.h>

namespace platform {

void RegisterCameraComponents(ComponentRegistry& registry) {
    registry.Add<Camera>("Camera")
        .Field("projection", &Camera::projection)
        .Field("fieldOfView", &Camera::fieldOfView, Above(0).AtMost(179))
        .Field("orthographicSize", &Camera::orthographicSize, Above(0))
        .Field("nearClipPlane", &Camera::nearClipPlane, Above(0))
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("isMain", &Camera::isMain)
        .Check([](const Camera& c, FieldContext& ctx) {
            // Equal planes fail too: near 0.3 with far 0.3 is refused, as the view would have no
            // depth. A NaN compares false and is refused as well.
            if (c.farClipPlane > c.nearClipPlane) return true;
            auto scope = ctx.EnterField("farClipPlane");
            return ctx.Fail(fmt::format("{} must be more than nearClipPlane ({})", c.farClipPlane,
                                        c.nearClipPlane));
        });
    registry.Add<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("lookAtOffset", &VirtualCamera::lookAtOffset);
    // Zero is allowed because a blend time of 0 means a cut.
    registry.Add<CameraBrain>("CameraBrain")
        .Field("blendTime", &CameraBrain::blendTime, AtLeast(0))
        .Field("unscaledTime", &CameraBrain::unscaledTime);
    registry.Add<ScreenKeepOut>("ScreenKeepOut")
        .Field("size", &ScreenKeepOut::size)
        .Field("margin", &ScreenKeepOut::margin, AtLeast(0))
        .Field("range", &ScreenKeepOut::range, AtLeast(0))
        .Check([](const ScreenKeepOut& k, FieldContext& ctx) {
            // A side of 0 passes, so a flat block is valid; one negative side is enough to fail.
            if (k.size.x >= 0.f && k.size.y >= 0.f && k.size.z >= 0.f) return true;
            auto scope = ctx.EnterField("size");
            return ctx.Fail("every side must be 0 or more");
        });
}

} // namespace platform
