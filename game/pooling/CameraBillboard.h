#pragma once
// CameraBillboard: keeps a world object (a health bar, a label) facing the same
// way as the main camera, optionally only about some axes, and pushed along the
// view by an offset.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace game {

class CameraBillboard : public platform::Component {
public:
    // Runs after the camera brain has posed the main camera for this frame.
    static constexpr int kExecutionOrder = 10001;

    // --- Designer fields.
    bool BillboardX = true;     // follow the camera's pitch
    bool BillboardY = true;     // follow the camera's yaw
    bool BillboardZ = true;     // follow the camera's roll
    float OffsetToCamera = 0.f; // metres along the view; positive pushes it away from the camera

    // --- Run-time state.
    platform::Vec3 localStartPosition{0.f};          // local position at start
    platform::Handle<platform::SceneObject> mainCam; // the main camera's object, found at start

    void Start() override;
    void LateUpdate() override;
};

} // namespace game
