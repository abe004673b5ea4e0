#pragma once
// UIObjectBilboard: pins a screen-space interface element over a world object.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace platform {
class CameraService;
}

namespace game {

class UIObjectBilboard : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::SceneObject> target; // the world object to follow

    void Awake() override;
    // Every frame: the element's x and y become the main camera's screen point of
    // the target (screen pixels, the world space of a screen canvas).
    void LateUpdate() override;

    // After the camera brain has posed the main camera for this frame.
    static constexpr int kExecutionOrder = 10001;

private:
    platform::CameraService* cameras_ = nullptr;
};

} // namespace game
