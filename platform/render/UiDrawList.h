#pragma once
// UiDrawList: flat shapes and text for the user interface, as colored
// triangles in screen pixels (origin bottom-left). Filled each frame by what
// draws the interface, drawn by the window, then cleared; its buffers keep
// their capacity. A list of world canvases carries each vertex's depth, so the
// window can test it against the scene's depth buffer; screen lists leave it 0.

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

namespace platform {

class FontAtlas;

struct UiVertex {
    Vec2 position;  // pixels, origin bottom-left
    Vec2 uv;        // font atlas coordinates (text only)
    Vec4 color;     // RGBA 0..1
    float textured; // 1: alpha comes from the font atlas; 0: a solid shape
    float depth;    // OpenGL's normalised depth (-1 near .. 1 far); used by world canvases
};

class UiDrawList {
public:
    void Clear() { vertices_.clear(); }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    std::size_t size() const { return vertices_.size(); }
    // Gives the vertices from index `from` on the depth of a plane seen on the
    // screen: depth = plane.x * x + plane.y * y + plane.z at pixel (x, y).
    void SetDepth(std::size_t from, Vec3 plane);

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
    // The same ring with its points put on the screen by `place`, which takes
    // a point of the unit disc (x right, y up, the rim at 1) to pixels: a ring
    // lying in a world canvas's plane. `innerFraction` is the hole's share of
    // the radius.
    template <class Place>
    void AddPlacedRing(const Place& place, float innerFraction, float fill, Vec4 color,
                       float startDegrees = 0.f, bool clockwise = true, int segments = 48);
    // One line of text with its baseline starting at `baselineLeft`; returns
    // its width in pixels.
    float AddText(const FontAtlas& font, std::string_view utf8, Vec2 baselineLeft,
                  float pixelHeight, Vec4 color);

private:
    std::vector<UiVertex> vertices_;
};

template <class Place>
void UiDrawList::AddPlacedRing(const Place& place, float innerFraction, float fill, Vec4 color,
                               float startDegrees, bool clockwise, int segments) {
    fill = math::Clamp01(fill);
    if (fill <= 0.f || innerFraction >= 1.f || color.a <= 0.f || segments < 3) return;
    const int steps = std::max(1, static_cast<int>(std::ceil(segments * fill)));
    const float start = glm::radians(startDegrees);
    const float sweep = (clockwise ? 2.f : -2.f) * std::numbers::pi_v<float> * fill;
    // Clockwise from up: x = sin, y = cos.
    auto at = [&](float radius, int i) {
        const float a = start + sweep * static_cast<float>(i) / steps;
        return place(radius * Vec2(std::sin(a), std::cos(a)));
    };
    for (int i = 0; i < steps; ++i)
        AddQuad(at(innerFraction, i), at(1.f, i), at(1.f, i + 1), at(innerFraction, i + 1), color);
}

} // namespace platform
