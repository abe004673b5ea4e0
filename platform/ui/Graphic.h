#pragma once
// Graphic: what images and text labels share, a colour with alpha. The
// component's enabled flag says whether it is drawn.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Graphic : public Component {
public:
    // --- Designer fields.
    Vec4 color{1.f}; // red, green, blue, alpha, each 0-1

    float alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

protected:
    Graphic() = default;
};

} // namespace platform
