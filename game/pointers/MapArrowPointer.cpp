/*
 * Keeps a screen arrow on a scene target by projecting the target through the main camera each
 * frame, then turning, placing and scaling the arrow. SetTarget and Update share isEnable: the
 * first sets it opposite to what the next frame will find, and the second flips it whenever the
 * target crosses the band, starting a scale tween through ScaleTo. Awake has to run first, as it
 * fetches the services. Without a camera the arrow stays where it is, and without tweens its scale
 * jumps.
 */
#include "game/pointers/MapArrowPointer.h"

#include "game/pointers/ScreenBand.h"

#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace game {

namespace {
constexpr float kScaleDuration = 0.5f; // seconds
} // namespace

void MapArrowPointer::Awake() {
    cameras_ = engine().GetService<platform::CameraService>();
    tweens_ = engine().GetService<platform::TweenService>();
    pointerRectTransform = platform::MakeHandle(object().GetComponent<platform::RectTransform>());
}

platform::Transform& MapArrowPointer::arrowTransform() const {
    const platform::RectTransform* rect = pointerRectTransform.get();
    return rect ? rect->transform() : transform();
}

void MapArrowPointer::SetTarget(platform::Handle<platform::SceneObject> target,
                                std::string_view picture) {
    mapPosition = std::move(target);
    // Freeing the arrow clears its type here, but the image is hidden by the next Update.
    const platform::SceneObject* assigned = mapPosition.get();
    if (!assigned) {
        pointerType_.reset();
        return;
    }
    platform::Vec3 screen;
    bool inside = false;
    TargetOnScreen(*assigned, screen, inside);
    // For a target inside the band this stores true, so the next Update sees "inside and enabled",
    // sets it to false and shrinks the arrow.
    isEnable = inside;
    if (platform::Image* i = image.get()) i->picture.assign(picture);
}

// On a false return `inside` is false and `screen` has not been written, so callers must not read
// the point.
bool MapArrowPointer::TargetOnScreen(const platform::SceneObject& target, platform::Vec3& screen,
                                     bool& inside) const {
    const platform::Camera* main = cameras_ ? cameras_->main() : nullptr;
    inside = false;
    if (!main) return false;
    screen = main->WorldToScreenPoint(target.transform().position());
    inside = InsideBand(platform::Vec2(screen), borderSize, static_cast<float>(main->pixelWidth()),
                        static_cast<float>(main->pixelHeight()));
    return true;
}

platform::Vec3 MapArrowPointer::UiWorldPoint(platform::Vec3 screen) const {
    const platform::Camera* camera = uiCamera.get();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void MapArrowPointer::ScaleTo(float scale) {
    platform::Transform& arrow = arrowTransform();
    if (!tweens_) {
        arrow.SetLocalScale(platform::Vec3(scale));
        return;
    }
    // A running tween is stopped first; after a quick change of side, two tweens would otherwise
    // drive the same scale.
    tweens_->StopTweensOf(arrow);
    tweens_->LocalScale(arrow, platform::Vec3(scale), kScaleDuration);
}

void MapArrowPointer::Update() {
    const platform::SceneObject* target = mapPosition.get();
    platform::Image* picture = image.get();
    if (picture && picture->enabled() != (target != nullptr))
        picture->SetEnabled(target != nullptr);
    if (!target) return;

    platform::Vec3 screen;
    bool inside = false;
    if (!TargetOnScreen(*target, screen, inside)) return;
    // Dereferenced without a check because TargetOnScreen has just returned true, which needs both
    // the service and a main camera.
    const platform::Camera& main = *cameras_->main();
    platform::Transform& arrow = arrowTransform();

    const platform::Vec3 direction =
        PointerDirection(main.transform().position(), target->transform().position());
    float angle = PointerAngle(direction);
    // Brings a negative angle into the positive range, for example -90 to 270.
    if (angle < 0.f) angle += 360.f;
    arrow.SetLocalEulerAngles(platform::Vec3(0.f, 0.f, angle));

    if (inside) {
        if (isEnable) {
            isEnable = false;
            ScaleTo(0.f);
        }
        arrow.SetPosition(UiWorldPoint(screen));
    } else {
        if (!isEnable) {
            isEnable = true;
            ScaleTo(1.f);
        }
        const platform::Vec2 inBand =
            ClampToBand(platform::Vec2(screen), borderSize, static_cast<float>(main.pixelWidth()),
                        static_cast<float>(main.pixelHeight()));
        const platform::Vec3 world = UiWorldPoint(platform::Vec3(inBand, screen.z));
        // A target behind the camera projects through the eye: mirror the arrow.
        arrow.SetPosition(screen.z > 0.f ? world : platform::Vec3(-world.x, -world.y, world.z));
    }
    // The world point carries the target's depth, so local z is set back to 0 to keep the arrow in
    // its parent's plane.
    const platform::Vec3 local = arrow.localPosition();
    arrow.SetLocalPosition(platform::Vec3(local.x, local.y, 0.f));
}

} // namespace game
