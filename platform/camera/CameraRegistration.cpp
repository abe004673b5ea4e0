#include "platform/camera/CameraRegistration.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterCameraComponents(ComponentRegistry& registry) {
    registry.Add<Camera>("Camera")
        .Field("projection", &Camera::projection)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("isMain", &Camera::isMain);
    registry.Add<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("lookAtOffset", &VirtualCamera::lookAtOffset);
    registry.Add<CameraBrain>("CameraBrain")
        .Field("blendTime", &CameraBrain::blendTime)
        .Field("unscaledTime", &CameraBrain::unscaledTime);
}

} // namespace platform
