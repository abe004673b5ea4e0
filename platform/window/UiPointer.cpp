#include "platform/window/UiPointer.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Button* UiPointer::HitTest(const Scene& scene, Vec2 position) {
    buttons_.clear();
    scene.FindComponents(buttons_);
    Button* best = nullptr;
    int bestOrder = 0;
    for (Button* b : buttons_) {
        const RectTransform* rt = b->object().GetComponent<RectTransform>();
        if (!rt) continue;
        const Canvas* canvas = rt->canvas();
        if (!canvas || !canvas->isLive() || canvas->space != CanvasSpace::Screen) continue;
        if (!rt->worldRect().Contains(position)) continue;
        // Later in scene order draws on top, so it wins ties.
        if (!best || canvas->sortingOrder >= bestOrder) {
            best = b;
            bestOrder = canvas->sortingOrder;
        }
    }
    return best;
}

bool UiPointer::Press(const Scene& scene, Vec2 position) {
    Button* hit = HitTest(scene, position);
    held_ = hit ? MakeHandle(hit) : Handle<Button>();
    return hit != nullptr;
}

std::optional<ClickResult> UiPointer::Release(const Scene& scene, Vec2 position) {
    Button* held = held_.get();
    held_.Reset();
    if (!held || HitTest(scene, position) != held) return std::nullopt;
    return held->Click();
}

} // namespace platform
