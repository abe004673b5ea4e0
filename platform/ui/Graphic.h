#pragma once
// Graphic: what images and text labels share, a colour with alpha. The
// component's enabled flag says whether it is drawn.

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace platform {

class Graphic : public Component {
public:
    // --- Designer fields.
    Color color; // tint with alpha, each channel 0-1; white and opaque by default

    float alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

protected:
    Graphic() = default;
};

} // namespace platform
