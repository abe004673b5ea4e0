/*
 * Switches one icon's picture and rim arrow on and off, fades the picture and turns the arrow.
 * Show and Hide go by _isShown, which Awake clears, so a caller may repeat either every frame.
 * Both end in FadeTo, which uses the tween service fetched in Awake, or sets the alpha at once
 * when there is none.
 */
#include "game/pointers/PointerIcon.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

namespace {
constexpr float kFadeDuration = 0.5f; // seconds
} // namespace

void PointerIcon::Awake() {
    tweens_ = engine().GetService<platform::TweenService>();
    if (platform::Image* image = _image.get()) image->SetEnabled(false);
    if (platform::SceneObject* arrow = _arrow.get()) arrow->SetActive(false);
    _isShown = false;
}

void PointerIcon::SetTarget(platform::Handle<platform::SceneObject> newTarget,
                            std::string_view icon) {
    if (platform::Image* image = _image.get()) image->picture.assign(icon);
    target = std::move(newTarget);
}

void PointerIcon::Show() {
    // Without this return, a call every frame would put the alpha back to 0 and restart the fade.
    if (_isShown) return;
    _isShown = true;
    if (platform::SceneObject* arrow = _arrow.get()) arrow->SetActive(true);
    platform::Image* image = _image.get();
    if (!image) return;
    image->SetEnabled(true);
    image->SetAlpha(0.f);
    FadeTo(*image, 1.f);
}

void PointerIcon::Hide() {
    if (!_isShown) return;
    _isShown = false;
    if (platform::SceneObject* arrow = _arrow.get()) arrow->SetActive(false);
    platform::Image* image = _image.get();
    if (!image) return;
    image->SetEnabled(false);
    FadeTo(*image, 0.f);
}

void PointerIcon::TurnArrow(float degrees) {
    arrowAngle_ = degrees;
    platform::SceneObject* arrow = _arrow.get();
    if (!arrow) return;
    const float radians = glm::radians(degrees);
    // With arrowRim 30 and 90 degrees the arrow sits at (0, 30) and its +x side points up.
    arrow->transform().SetLocalPosition(
        platform::Vec3(std::cos(radians) * arrowRim, std::sin(radians) * arrowRim, 0.f));
    arrow->transform().SetLocalEulerAngles(platform::Vec3(0.f, 0.f, degrees));
}

void PointerIcon::FadeTo(platform::Image& image, float alpha) {
    if (!tweens_) {
        image.SetAlpha(alpha);
        return;
    }
    // Stopped first, or an older fade would pull the alpha towards a different end.
    tweens_->StopTweensOf(image);
    tweens_->Fade(image, alpha, kFadeDuration);
}

} // namespace game
