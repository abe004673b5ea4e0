#include "game/pooling/UIObjectBilboard.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/ScreenKeepOut.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace game {

void UIObjectBilboard::Awake() {
    cameras_ = engine().GetService<platform::CameraService>();
    rect_ = object().GetComponent<platform::RectTransform>();
}

void UIObjectBilboard::LateUpdate() {
    platform::SceneObject* followed = target.get();
    platform::Camera* camera = cameras_ ? cameras_->main() : nullptr;
    if (!followed || !camera) return;
    const platform::Vec3 screen = camera->WorldToScreenPoint(followed->transform().position());
    const platform::Vec3 now = transform().position();
    transform().SetPosition(platform::Vec3(screen.x, screen.y, now.z));
    // Into the area first: the pinned place may lie above it, clear of the
    // player, and the area would then push it down onto the player.
    KeepInside();
    if (!keepOut) return;
    KeepOut(*camera);
    KeepInside();
}

void UIObjectBilboard::KeepOut(const platform::Camera& camera) {
    const platform::ScreenKeepOut* keep = cameras_->keepOut();
    if (!keep || !rect_) return;
    const auto box = keep->Box(camera);
    if (!box) return;
    const platform::Rect own = rect_->worldRect(); // screen pixels under a screen canvas
    const float lift = platform::ScreenKeepOut::Lift(*box, {own.min, own.max()});
    if (lift <= 0.f) return;
    // Up, or else aside (the nearer side first) when up leaves the area to stay
    // in (a landscape screen's panel area is low): the first move that fits.
    platform::Vec2 moves[3] = {
        {0.f, lift}, {box->max.x - own.min.x, 0.f}, {box->min.x - own.max().x, 0.f}};
    if (-moves[2].x < moves[1].x) std::swap(moves[1], moves[2]);
    platform::Vec2 chosen = moves[0];
    if (const platform::RectTransform* area = keepInside.get()) {
        // Half a pixel of slack: an element kept against the area's edge is on it.
        constexpr float kSlack = 0.5f;
        const platform::Rect inside = area->worldRect();
        const platform::Vec2 areaLo = inside.min - kSlack, areaHi = inside.max() + kSlack;
        for (const platform::Vec2& m : moves) {
            const platform::Vec2 lo = own.min + m, hi = own.max() + m;
            if (lo.x >= areaLo.x && lo.y >= areaLo.y && hi.x <= areaHi.x && hi.y <= areaHi.y) {
                chosen = m;
                break;
            }
        }
    }
    const platform::Vec3 at = transform().position();
    transform().SetPosition(platform::Vec3(at.x + chosen.x, at.y + chosen.y, at.z));
}

void UIObjectBilboard::KeepInside() {
    const platform::RectTransform* area = keepInside.get();
    if (!area || !rect_) return;
    const platform::Rect inside = area->worldRect(), own = rect_->worldRect();
    // Per axis: the shift that brings the element in; centred where it is larger.
    auto shift = [](float min, float size, float areaMin, float areaSize) {
        if (size >= areaSize) return areaMin + (areaSize - size) * 0.5f - min;
        return std::clamp(min, areaMin, areaMin + areaSize - size) - min;
    };
    const float dx = shift(own.min.x, own.size.x, inside.min.x, inside.size.x);
    const float dy = shift(own.min.y, own.size.y, inside.min.y, inside.size.y);
    if (dx == 0.f && dy == 0.f) return;
    const platform::Vec3 at = transform().position();
    transform().SetPosition(platform::Vec3(at.x + dx, at.y + dy, at.z));
}

} // namespace game
