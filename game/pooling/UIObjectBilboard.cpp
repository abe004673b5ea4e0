/*
 * Projects the target through the main camera in the late phase and moves this element to that
 * screen x and y.
 */
#include "game/pooling/UIObjectBilboard.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"

namespace game {

void UIObjectBilboard::Awake() {
    cameras_ = engine().GetService<platform::CameraService>();
}

void UIObjectBilboard::LateUpdate() {
    platform::SceneObject* followed = target.get();
    platform::Camera* camera = cameras_ ? cameras_->main() : nullptr;
    // With the target gone or no main camera, the element stays where it was last put.
    if (!followed || !camera) return;
    const platform::Vec3 screen = camera->WorldToScreenPoint(followed->transform().position());
    const platform::Vec3 now = transform().position();
    transform().SetPosition(platform::Vec3(screen.x, screen.y, now.z));
}

} // namespace game
