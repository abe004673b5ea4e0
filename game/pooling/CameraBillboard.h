#pragma once
// CameraBillboard: keeps a world object (a health bar, a label) facing the same
// way as the main camera, optionally only about some axes, and pushed along the
// view by an offset.
//
// A billboard whose graphics (the images and labels on its object and below it
// when it starts) are all hidden or fully faded out does nothing: nobody sees
// which way it faces. It sleeps until one of them shows (Graphic::WakeWhenShown)
// and turns again in that frame's late phase (tweens advance before it).
//
// With `keepOut` set, a billboard whose drawn box on the screen would overlap
// the screen's keep-out (the player's figure, platform/camera/ScreenKeepOut.h)
// is lifted straight up the screen, at its depth, until it clears it: a bar or a
// number over a tree the player stands behind floats over the player's head.
//
// Made in a load (a scene, a template copy), it awakes at the load's end, on an
// inactive object too (a house not yet built), and gathers its graphics then:
// the lists have their size at load, and the start in the frame that shows it
// finds them again without growing anything.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace platform {
class Camera;
class CameraService;
class Graphic;
class RectTransform;
} // namespace platform

namespace game {

class CameraBillboard : public platform::Component {
public:
    // Runs after the camera brain has posed the main camera for this frame.
    static constexpr int kExecutionOrder = 10001;
    static constexpr bool kAwakeAtLoad = true;

    // --- Designer fields.
    bool BillboardX = true;     // follow the camera's pitch
    bool BillboardY = true;     // follow the camera's yaw
    bool BillboardZ = true;     // follow the camera's roll
    float OffsetToCamera = 0.f; // metres along the view; positive pushes it away from the camera
    bool keepOut = false;       // lifted clear of the screen's keep-out (the player's figure)

    // --- Run-time state.
    platform::Vec3 localStartPosition{0.f};     // local position at start
    platform::Handle<platform::Camera> mainCam; // the main camera, found at start

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    // Every graphic it had at start is gone, disabled, inactive or transparent
    // (false for a billboard without graphics).
    bool Unseen() const;
    // Takes the graphics on its object and below it (inactive ones included)
    // and asks each to wake it when shown.
    void GatherGraphics();
    // Lifts the object clear of the screen's keep-out, if it overlaps it.
    void KeepOut(const platform::Camera& camera);

    std::vector<platform::Handle<platform::Graphic>> graphics_;
    // Each graphic's rect (empty where it has none), found with the graphics so
    // that keeping out of the player's figure looks nothing up per frame.
    std::vector<platform::Handle<platform::RectTransform>> rects_;
    std::vector<platform::Graphic*> found_; // scratch of GatherGraphics, sized at Awake
    platform::CameraService* cameras_ = nullptr;
};

} // namespace game
