#pragma once
// Text: a label drawn in its RectTransform's rectangle.

#include "platform/ui/Graphic.h"

#include <string>
#include <string_view>

namespace platform {

enum class TextAlignment { Left, Center, Right };

class Text : public Graphic {
public:
    // --- Designer fields.
    std::string text;      // UTF-8
    float fontSize = 32.f; // canvas units (reference pixels under a scaled screen canvas)
    TextAlignment alignment = TextAlignment::Center;

    // Reuses the string's storage, so updating a counter every frame does not allocate
    // once the longest text has been seen.
    void SetText(std::string_view value) { text.assign(value.data(), value.size()); }
};

} // namespace platform
