#pragma once
// Image: a picture drawn in its RectTransform's rectangle, tinted by its colour.
// A filled image shows only the `fillAmount` part of the picture (health bars,
// progress rings).

#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    // --- Designer fields.
    std::string picture; // picture id (an asset name); empty draws a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts: 0 left / bottom / top edge for radial, 1 the opposite edge.
    int fillOrigin = 0;
    bool fillClockwise = true; // radial fills only

    // Fraction of the picture shown, 0-1 (drawn by filled images).
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0-1.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.f;
};

} // namespace platform
