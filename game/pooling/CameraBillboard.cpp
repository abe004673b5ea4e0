#include "game/pooling/CameraBillboard.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"

namespace game {

void CameraBillboard::Start() {
    auto* cameras = engine().GetService<platform::CameraService>();
    if (platform::Camera* camera = cameras ? cameras->main() : nullptr)
        mainCam = camera->object().handle();
    localStartPosition = transform().localPosition();
}

void CameraBillboard::LateUpdate() {
    platform::SceneObject* camera = mainCam.get();
    if (!camera) return;
    const platform::Transform& view = camera->transform();
    transform().SetRotation(platform::math::LookRotation(view.forward(), view.up()));
    if (!BillboardX || !BillboardY || !BillboardZ) {
        platform::Vec3 angles = transform().eulerAngles();
        if (!BillboardX) angles.x = 0.f;
        if (!BillboardY) angles.y = 0.f;
        if (!BillboardZ) angles.z = 0.f;
        transform().SetEulerAngles(angles);
    }
    transform().SetLocalPosition(localStartPosition);
    transform().Translate(transform().forward() * OffsetToCamera);
}

} // namespace game
