/*
 * Works out where a virtual camera stands and looks, and joins or leaves the CameraService as it
 * is enabled or disabled. The pose is computed from the targets at each call, so it is as fresh as
 * their transforms.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraService.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

namespace platform {

CameraPose VirtualCamera::Pose() const {
    const Transform& own = transform();
    CameraPose pose{own.position(), own.rotation()};
    if (const SceneObject* target = follow.get())
        pose.position = target->transform().position() + followOffset;
    if (const SceneObject* target = lookAt.get()) {
        // Measured from the followed position, so the follow step has to come first.
        const Vec3 toward = target->transform().position() + lookAtOffset - pose.position;
        // Looking at a point it stands on gives no direction: keep the rotation.
        if (glm::dot(toward, toward) > math::kNormalizeEpsilon * math::kNormalizeEpsilon)
            pose.rotation = math::LookRotation(toward, math::Up());
    }
    return pose;
}

bool VirtualCamera::isCurrent() const {
    return cameras_ && activation_ != 0 && cameras_->CurrentVirtualCamera() == this;
}

void VirtualCamera::OnEnable() {
    cameras_ = engine().GetService<CameraService>();
    PLATFORM_ASSERT(cameras_,
                    "VirtualCamera: add the CameraService to the engine before cameras wake");
    // Enabling again yields a new, higher number, which wins ties in priority.
    activation_ = cameras_->Add(*this);
}

void VirtualCamera::OnDisable() {
    if (cameras_) cameras_->Remove(*this);
    activation_ = 0;
}

} // namespace platform
