/*
 * Changes a graphic's colour and wakes the components waiting for it to be seen.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"

#include <algorithm>

namespace platform {

void Graphic::SetColor(const Color& value) {
    color = value;
    if (color.a > 0.f && enabled() && object().activeInHierarchy()) WakeSleepers();
}

void Graphic::SetAlpha(float alpha) {
    Color c = color;
    c.a = alpha;
    SetColor(c);
}

void Graphic::WakeWhenShown(Component& sleeper) {
    // Asking twice leaves one entry per sleeper.
    for (const auto& h : sleepers_)
        if (h.get() == &sleeper) return;
    sleepers_.push_back(sleeper.handle());
}

void Graphic::OnEnable() {
    if (color.a > 0.f) WakeSleepers();
}

void Graphic::WakeSleepers() {
    // Handles of destroyed components test false and are dropped first, because the loop
    // dereferences the rest.
    std::erase_if(sleepers_, [](const Handle<Component>& h) { return !h; });
    for (const auto& h : sleepers_)
        h->SetSleeping(false);
}

} // namespace platform
