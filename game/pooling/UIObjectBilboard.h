#pragma once
// UIObjectBilboard: pins a screen-space interface element over a world object.
// With `keepInside` set, the element is then moved the least needed to lie
// inside that rectangle (the part of the screen the layout leaves to panels
// over the world), so it never slides under the counters, the quest panel or
// the buttons, nor off the screen. With `keepOut` set, it is then moved clear
// of the screen's keep-out (the player's figure, platform/camera/ScreenKeepOut.h):
// up the screen, or else aside, the nearer side first, when going up would leave
// the area to stay inside; when no move fits, up, and the area still wins.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Camera;
class CameraService;
class RectTransform;
} // namespace platform

namespace game {

class UIObjectBilboard : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::SceneObject> target;       // the world object to follow
    platform::Handle<platform::RectTransform> keepInside; // the screen part to stay in; optional
    bool keepOut = false; // lifted clear of the screen's keep-out (the player's figure)

    void Awake() override;
    // Every frame: the element's x and y become the main camera's screen point of
    // the target (screen pixels, the world space of a screen canvas).
    void LateUpdate() override;

    // After the camera brain has posed the main camera for this frame.
    static constexpr int kExecutionOrder = 10001;

private:
    void KeepInside();
    void KeepOut(const platform::Camera& camera);

    platform::CameraService* cameras_ = nullptr;
    platform::RectTransform* rect_ = nullptr; // this element's own, if any
};

} // namespace game
