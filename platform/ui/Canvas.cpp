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
    const Engine::Screen& screen = engine().screen();
    if (screen.width != fittedWidth_ || screen.height != fittedHeight_) Refresh();
}

void Canvas::Refresh() {
    if (space == CanvasSpace::World) {
        scale_ = 1.f;
        return;
    }
    RectTransform* rt = object().GetComponent<RectTransform>();
    if (!rt) return; // not awake yet; Awake fits it
    Transform& t = object().transform();
    PLATFORM_ASSERT(!t.parent(), "Canvas: a screen canvas must be a root object");
    const Engine::Screen& screen = engine().screen();
    const float s = ScaleFor(screen.width, screen.height);
    const Vec2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));

    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.5f);
    rt->SetSizeDelta(pixels / s); // children keep their anchored positions
    t.SetLocalPosition(Vec3(pixels * 0.5f, 0.f));
    t.SetLocalRotation(math::Identity());
    t.SetLocalScale(Vec3(s, s, 1.f));
    scale_ = s;
    fittedWidth_ = screen.width;
    fittedHeight_ = screen.height;
}

} // namespace platform
