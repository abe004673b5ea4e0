#pragma once
// UiDrawList: flat shapes and text for the user interface, as colored
// triangles in screen pixels (origin bottom-left). Filled each frame by what
// draws the interface, drawn over the scene by the window, then cleared; its
// buffers keep their capacity.

#include "platform/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class FontAtlas;

struct UiVertex {
    Vec2 position;  // pixels, origin bottom-left
    Vec2 uv;        // font atlas coordinates (text only)
    Vec4 color;     // RGBA 0..1
    float textured; // 1: alpha comes from the font atlas; 0: a solid shape
};

class UiDrawList {
public:
    void Clear() { vertices_.clear(); }
    const std::vector<UiVertex>& vertices() const { return vertices_; }

    void AddRect(Vec2 min, Vec2 max, Vec4 color);
    // Any four corners in order (a rotated or projected rectangle).
    void AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec4 color);
    // A bar filled from its left edge to `fill` (0..1) of its width.
    void AddHorizontalBar(Vec2 min, Vec2 max, float fill, Vec4 color);
    // A ring (a disc when innerRadius is 0) covering `fill` (0..1) of a full
    // turn, starting at `startDegrees` (0 = up, 90 = right) and running
    // clockwise (or counter-clockwise).
    void AddRing(Vec2 centre, float innerRadius, float outerRadius, float fill, Vec4 color,
                 float startDegrees = 0.f, bool clockwise = true, int segments = 48);
    // One line of text with its baseline starting at `baselineLeft`; returns
    // its width in pixels.
    float AddText(const FontAtlas& font, std::string_view utf8, Vec2 baselineLeft,
                  float pixelHeight, Vec4 color);

private:
    std::vector<UiVertex> vertices_;
};

} // namespace platform
