#pragma once
// Graphic: what images and text labels share, a colour with alpha. The
// component's enabled flag says whether it is drawn.
//
// Components with nothing to do while a graphic is hidden (disabled, inactive or
// fully transparent) can sleep (Component::SetSleeping) and ask it to wake them
// when it may have come into view (WakeWhenShown).

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace platform {

class Graphic : public Component {
public:
    // --- Designer fields.
    // Tint with alpha, each channel 0-1; white and opaque by default. Code that
    // may show a graphic sets it with SetColor or SetAlpha, which wake those
    // waiting for it; a plain assignment is drawn but wakes nobody.
    Color color;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);
    float alpha() const { return color.a; }
    void SetAlpha(float alpha);
    // Wakes `sleeper` whenever this graphic may have come into view: it becomes
    // live while not transparent, or its colour is set with some alpha while it
    // is enabled on an active object. Kept until `sleeper` is destroyed.
    void WakeWhenShown(Component& sleeper);

    void OnEnable() override;

protected:
    Graphic() = default;

private:
    void WakeSleepers();

    std::vector<Handle<Component>> sleepers_;
};

} // namespace platform
