/*
 * Turns shapes and text into one growing list of triangles, six vertices per quad. Shapes come
 * down to AddQuad, while text writes its own vertices because it needs atlas coordinates.
 */
#include "platform/render/UiDrawList.h"

#include "platform/render/FontAtlas.h"

#include <cmath>
#include <numbers>

namespace platform {

void UiDrawList::AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec4 color) {
    if (color.a <= 0.f) return;
    const Vec2 uv(0.f);
    for (Vec2 p : {a, b, c, a, c, d})
        vertices_.push_back({p, uv, color, 0.f, 0.f});
}

// Call size() before adding shapes and pass the result as `from`, so that earlier vertices keep
// their depth.
void UiDrawList::SetDepth(std::size_t from, Vec3 plane) {
    for (std::size_t i = from; i < vertices_.size(); ++i) {
        UiVertex& v = vertices_[i];
        v.depth = plane.x * v.position.x + plane.y * v.position.y + plane.z;
    }
}

void UiDrawList::AddRect(Vec2 min, Vec2 max, Vec4 color) {
    if (max.x <= min.x || max.y <= min.y || color.a <= 0.f) return;
    AddQuad(min, {max.x, min.y}, max, {min.x, max.y}, color);
}

// From x = 10 to 110, a fill of 0.25 ends at 35; a fill of 0 has no width and AddRect drops it.
void UiDrawList::AddHorizontalBar(Vec2 min, Vec2 max, float fill, Vec4 color) {
    AddRect(min, {min.x + (max.x - min.x) * math::Clamp01(fill), max.y}, color);
}

void UiDrawList::AddRing(Vec2 centre, float innerRadius, float outerRadius, float fill, Vec4 color,
                         float startDegrees, bool clockwise, int segments) {
    if (outerRadius <= innerRadius) return;
    // The lambda scales the unit disc to pixels, so the hole becomes a fraction: radii 30 and 40
    // give 0.75.
    AddPlacedRing([&](Vec2 p) { return centre + outerRadius * p; }, innerRadius / outerRadius, fill,
                  color, startDegrees, clockwise, segments);
}

float UiDrawList::AddText(const FontAtlas& font, std::string_view utf8, Vec2 baselineLeft,
                          float pixelHeight, Vec4 color) {
    Vec2 pen = baselineLeft;
    GlyphQuad q;
    for (std::size_t i = 0; i < utf8.size();) {
        // NextCodepoint moves `i` on, so skipping a glyph that can't be placed still ends the
        // loop.
        if (!font.PlaceGlyph(FontAtlas::NextCodepoint(utf8, i), pixelHeight, pen, q)) continue;
        const UiVertex a{q.min, q.uvMin, color, 1.f, 0.f};
        const UiVertex b{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, color, 1.f, 0.f};
        const UiVertex c{q.max, q.uvMax, color, 1.f, 0.f};
        const UiVertex d{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, color, 1.f, 0.f};
        for (const UiVertex& v : {a, b, c, a, c, d})
            vertices_.push_back(v);
    }
    return pen.x - baselineLeft.x;
}

} // namespace platform
