#pragma once
// CameraBrain: puts its object (the main camera's) where the current virtual
// camera is.
//
// It runs late in the frame (LateUpdate, execution order 10000), after updates,
// physics, routines, animators and tweens have moved this frame's targets and
// after other late-frame callbacks with lower orders. When the current virtual
// camera changes it blends from the pose the camera had to the new one's
// (moving) pose over `blendTime` seconds, eased in and out; a blend time of 0,
// or the first virtual camera it ever shows, is a cut. While no virtual camera
// is live the camera stays where it is.

#include "platform/camera/CameraPose.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {

class CameraService;
class VirtualCamera;

class CameraBrain : public Component {
public:
    static constexpr int kExecutionOrder = 10000;

    // --- Designer fields (engine defaults).
    float blendTime = 0.5f;    // seconds from one virtual camera to the next; 0 cuts
    bool unscaledTime = false; // blend in real time, ignoring the game's time scale

    // The virtual camera it shows (or blends to); empty when none.
    const Handle<VirtualCamera>& activeVirtualCamera() const { return active_; }
    bool isBlending() const { return blending_; }

    // --- Engine callbacks.
    void Awake() override;
    void LateUpdate() override;

private:
    CameraService* cameras_ = nullptr;
    Handle<VirtualCamera> active_;
    CameraPose blendFrom_;     // the pose the camera had when the blend began
    float blendElapsed_ = 0.f; // seconds into the blend
    bool blending_ = false;
    bool hasShownOne_ = false; // a first virtual camera is a cut
};

} // namespace platform
