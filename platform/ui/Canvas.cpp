#include "platform/ui/Canvas.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace platform {

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
    if (space == CanvasSpace::World) return 1.f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
    PLATFORM_ASSERT(referenceResolution.x > 0.f && referenceResolution.y > 0.f,
                    "Canvas: referenceResolution must be positive to scale with the screen size");
    if (screenWidth <= 0 || screenHeight <= 0) return 1.f;
    const float byWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * math::Clamp01(matchWidthOrHeight));
}

RectTransform& Canvas::rectTransform() const {
    RectTransform* rt = object().GetComponent<RectTransform>();
    PLATFORM_ASSERT(rt,
                    "Canvas: its object has no RectTransform (a canvas adds one when it wakes)");
    return *rt;
}

void Canvas::Awake() {
    if (!object().GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
    Refresh();
}

void Canvas::LateUpdate() {
    // A world canvas has nothing to fit (what Refresh does for one, without
    // asking for the screen), now or later: it sleeps until refreshed.
    if (space == CanvasSpace::World) {
        scale_ = 1.f;
        SetSleeping(true);
        return;
    }
    const Engine::Screen& screen = engine().screen();
    if (screen.width != fittedWidth_ || screen.height != fittedHeight_) Refresh();
}

void Canvas::Refresh() {
    if (space == CanvasSpace::World) {
        scale_ = 1.f;
        return;
    }
    SetSleeping(false); // a screen canvas watches the screen size in its late frame
    RectTransform* rt = object().GetComponent<RectTransform>();
    if (!rt) return; // not awake yet; Awake fits it
    Transform& t = object().transform();
    Transform* parent = t.parent();
    if (parent) {
        if (const Canvas* outer = parent->object().GetComponentInParent<Canvas>(true)) {
            // A canvas inside another is laid out by its own rectangle, like any child.
            scale_ = outer->scale();
            return;
        }
    }
    const Engine::Screen& screen = engine().screen();
    const float s = ScaleFor(screen.width, screen.height);
    const Vec2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));

    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.5f);
    rt->SetSizeDelta(pixels / s); // children keep their anchored positions
    // Under a plain object the canvas still lies on the screen: its world pose is set.
    Vec3 parentScale(1.f);
    if (parent) {
        const Vec3 ps = parent->lossyScale();
        if (std::abs(ps.x) > 1e-6f && std::abs(ps.y) > 1e-6f && std::abs(ps.z) > 1e-6f)
            parentScale = ps;
    }
    t.SetPosition(Vec3(pixels * 0.5f, 0.f));
    t.SetRotation(math::Identity());
    t.SetLocalScale(Vec3(s, s, 1.f) / parentScale);
    scale_ = s;
    fittedWidth_ = screen.width;
    fittedHeight_ = screen.height;
}

} // namespace platform
