#include "platform/window/UiPointer.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A button under the pointer and what decides whether it is on top.
struct Hit {
    Button* button = nullptr;
    bool world = false;
    float distance = 0.f; // along the pointer's ray; world canvases only
    int sortingOrder = 0;
};

// Distances this close are the same plane (a button lying on its panel), told
// apart by drawing order instead.
bool SameDistance(float a, float b) {
    return std::abs(a - b) <= 1e-4f * std::max(a, b) + 1e-5f;
}

// True when `later` (found later in scene order) is on top of `best`.
bool OnTop(const Hit& later, const Hit& best) {
    if (!best.button) return true;
    if (later.world != best.world) return !later.world;
    if (later.world && !SameDistance(later.distance, best.distance))
        return later.distance < best.distance;
    // Later in scene order draws on top, so it wins ties.
    return later.sortingOrder >= best.sortingOrder;
}

} // namespace

Button* UiPointer::HitTest(const Scene& scene, Vec2 position, const DrawnView* drawn) {
    buttons_.clear();
    scene.FindComponents(buttons_);
    Ray ray;
    bool rayKnown = false; // worked out at the first world button
    Hit best;
    for (Button* b : buttons_) {
        const RectTransform* rt = b->object().GetComponent<RectTransform>();
        if (!rt) continue;
        const Canvas* canvas = rt->canvas();
        if (!canvas || !canvas->isLive()) continue;
        Hit hit{b, canvas->space == CanvasSpace::World, 0.f, canvas->sortingOrder};
        if (!hit.world) {
            if (!rt->worldRect().Contains(position)) continue;
        } else {
            if (!drawn) continue;
            if (!rayKnown) {
                ray = PointerRay(*drawn, position);
                rayKnown = true;
            }
            hit.distance = HitWorldRect(*rt, *drawn, ray);
            if (hit.distance < 0.f) continue;
        }
        if (OnTop(hit, best)) best = hit;
    }
    return best.button;
}

bool UiPointer::Press(const Scene& scene, Vec2 position, const DrawnView* drawn) {
    Button* hit = HitTest(scene, position, drawn);
    held_ = hit ? MakeHandle(hit) : Handle<Button>();
    return hit != nullptr;
}

std::optional<ClickResult> UiPointer::Release(const Scene& scene, Vec2 position,
                                              const DrawnView* drawn) {
    Button* held = held_.get();
    held_.Reset();
    if (!held || HitTest(scene, position, drawn) != held) return std::nullopt;
    return held->Click();
}

} // namespace platform
