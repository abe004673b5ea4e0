#pragma once
// VirtualCamera: a place the main camera can be put, chosen by priority.
//
// It stands at its follow target plus an offset and turns to its look-at target
// plus an offset; without a follow target it stands where its own object is,
// without a look-at target it keeps its own object's rotation. The CameraBrain on
// the main camera takes the pose of the virtual camera the CameraService names
// current (highest priority among the live ones; ties go to the one that became
// live last). Changing `priority` takes effect in the brain's next late frame.

#include "platform/camera/CameraPose.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace platform {

class CameraService;
class SceneObject;

class VirtualCamera : public Component {
public:
    // --- Designer fields (engine defaults).
    int priority = 0;           // higher wins
    Handle<SceneObject> follow; // stand relative to this object; empty: stay put
    Vec3 followOffset{0.f};     // world-space offset from the follow target, metres
    Handle<SceneObject> lookAt; // look at this object; empty: keep own rotation
    Vec3 lookAtOffset{0.f};     // world-space offset from the look-at target, metres

    // Where a camera that shows this virtual camera stands now.
    CameraPose Pose() const;

    // Whether the CameraService names it the current virtual camera.
    bool isCurrent() const;
    // Order in which virtual cameras became live; higher is more recent, 0 when
    // not live.
    std::uint64_t activation() const { return activation_; }

    // --- Engine callbacks.
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraService* cameras_ = nullptr;
    std::uint64_t activation_ = 0;
};

} // namespace platform
