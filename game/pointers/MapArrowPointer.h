#pragma once
// MapArrowPointer: an arrow pinned to the screen edge for a given target. Free
// while it has no target (the PointerActivator hands out free arrows).
//
// Every frame the image shows exactly while a target is set. With a target the
// arrow turns towards it and, while the target's screen point lies strictly
// inside the border band, sits on that point and shrinks away; otherwise it
// grows back and sits on the point clamped into the band, with its x and y
// negated when the target is behind the camera (depth <= 0), since such a point
// projects through the eye to the opposite side.
// Each change between inside and outside plays one half-second scale tween;
// SetTarget primes that state so the first frame always plays one.

#include "game/pointers/PointerType.h"

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <optional>
#include <string_view>

namespace platform {
class CameraService;
class TweenService;
} // namespace platform

namespace game {

class MapArrowPointer : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::Image> image;
    float borderSize = 0.f; // pixels: width of the screen band
    // The camera that renders the interface; without one the arrow's world space
    // is screen pixels (a screen-space canvas).
    platform::Handle<platform::Camera> uiCamera;
    platform::Handle<platform::SceneObject> mapPosition; // the target; empty when free
    // The arrow's own rectangle, taken from its object when it wakes.
    platform::Handle<platform::RectTransform> pointerRectTransform;
    bool isEnable = false; // the arrow is scaled up (its target is outside the band)

    // --- Operations.
    // True while the arrow has no target.
    bool IsPointActivate() const { return !mapPosition; }
    // Points the arrow at `target` with picture `picture`; an empty target frees it.
    void SetTarget(platform::Handle<platform::SceneObject> target, std::string_view picture);

    // The type the activator assigned it for; none while free or set directly.
    std::optional<PointerType> pointerType() const { return pointerType_; }
    void SetPointerType(std::optional<PointerType> type) { pointerType_ = type; }

    // The transform the arrow moves: its rectangle's, else its own.
    platform::Transform& arrowTransform() const;

    // --- Engine callbacks.
    void Awake() override;
    void Update() override;

private:
    // The target's point on the main camera's screen, and whether it lies inside
    // the band; false when there is no main camera.
    bool TargetOnScreen(const platform::SceneObject& target, platform::Vec3& screen,
                        bool& inside) const;
    void ScaleTo(float scale);
    // The interface camera's world point for a screen point (the point itself
    // without an interface camera).
    platform::Vec3 UiWorldPoint(platform::Vec3 screen) const;

    platform::CameraService* cameras_ = nullptr;
    platform::TweenService* tweens_ = nullptr;
    std::optional<PointerType> pointerType_;
};

} // namespace game
