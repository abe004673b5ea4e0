/*
 * Each late frame, copies the pose of the CameraService's current virtual camera to its own
 * transform, mixed with the pose held at the last switch while a blend runs. Awake must have found
 * the service first, because LateUpdate uses the pointer unchecked.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/CameraService.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

namespace platform {

void CameraBrain::Awake() {
    cameras_ = engine().GetService<CameraService>();
    PLATFORM_ASSERT(cameras_,
                    "CameraBrain: add the CameraService to the engine before cameras wake");
}

void CameraBrain::LateUpdate() {
    VirtualCamera* current = cameras_->CurrentVirtualCamera();
    if (!current) {
        // hasShownOne_ stays set, so a virtual camera that appears later blends in from where the
        // camera was left.
        blending_ = false;
        active_.Reset();
        return;
    }
    Transform& own = transform();
    if (current != active_.get()) {
        blending_ = hasShownOne_ && blendTime > 0.f;
        // A switch during a blend starts from the half-blended transform, so the view does not
        // jump.
        blendFrom_ = {own.position(), own.rotation()};
        blendElapsed_ = 0.f;
        active_ = current->handleAs<VirtualCamera>();
        hasShownOne_ = true;
    }

    CameraPose pose = current->Pose();
    if (blending_) {
        const Time& time = engine().time();
        blendElapsed_ += unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        const float t = math::Clamp01(blendElapsed_ / blendTime);
        const float eased = t * t * (3.f - 2.f * t);
        pose.position = glm::mix(blendFrom_.position, pose.position, eased);
        pose.rotation = glm::slerp(blendFrom_.rotation, pose.rotation, eased);
        if (t >= 1.f) blending_ = false;
    }
    own.SetPositionAndRotation(pose.position, pose.rotation);
}

} // namespace platform
