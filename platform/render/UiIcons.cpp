/*
 * Draws a small named picture by appending flat shapes to the draw list, without any image file.
 * DrawIcon strips the prefix, halves the size into r, and places every shape at fractions of r
 * around the centre, so an icon scales with its square. Shapes are appended back to front: details
 * follow the body they lie on. The result tells PaintImage whether the picture is finished or
 * still needs its ordinary drawing.
 */
#include "platform/render/UiIcons.h"

#include "platform/render/UiDrawList.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr std::string_view kPrefix = "icon:";

// A regular polygon of `sides` corners, the first one at `startDegrees` (0 = up).
void Polygon(UiDrawList& out, Vec2 c, float r, int sides, float startDegrees, Vec4 color) {
    const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(sides);
    const float start = glm::radians(startDegrees);
    for (int i = 0; i < sides; ++i) {
        const float a0 = start + step * static_cast<float>(i), a1 = a0 + step;
        const Vec2 p0 = c + r * Vec2(std::sin(a0), std::cos(a0));
        const Vec2 p1 = c + r * Vec2(std::sin(a1), std::cos(a1));
        out.AddQuad(c, p0, p1, c, color); // a triangle as a quad with a repeated corner
    }
}

// Ten triangles fan out from the centre, their rim points 36 degrees apart and alternating between
// r and 0.45 r. Even points are tips, so i = 0 runs from the top tip to the notch at 36 degrees,
// and i = 1 from there to the tip at 72.
void Star(UiDrawList& out, Vec2 c, float r, Vec4 color) {
    const float step = std::numbers::pi_v<float> / 5.f;
    for (int i = 0; i < 10; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = a0 + step;
        const float r0 = i % 2 == 0 ? r : r * 0.45f, r1 = i % 2 == 0 ? r * 0.45f : r;
        out.AddQuad(c, c + r0 * Vec2(std::sin(a0), std::cos(a0)),
                    c + r1 * Vec2(std::sin(a1), std::cos(a1)), c, color);
    }
}

} // namespace

bool DrawIcon(std::string_view picture, Vec2 c, float size, Vec4 tint, UiDrawList& out) {
    // substr stops at the end of a short string, so an empty picture compares unequal here instead
    // of throwing.
    if (picture.substr(0, kPrefix.size()) != kPrefix) return false;
    const std::string_view name = picture.substr(kPrefix.size());
    const float r = size * 0.5f;
    // The base alpha is 1, so the tint's alpha becomes the icon's.
    const auto col = [&](float red, float green, float blue) {
        return Vec4(red, green, blue, 1.f) * tint;
    };
    if (name == "coin") {
        out.AddRing(c, 0.f, r, 1.f, col(0.95f, 0.75f, 0.15f));
        out.AddRing(c, r * 0.62f, r * 0.74f, 1.f, col(0.80f, 0.55f, 0.08f));
    } else if (name == "log") {
        // A log lying across, its cut end towards the viewer on the right.
        out.AddRect(c + Vec2(-r * 0.9f, -r * 0.4f), c + Vec2(r * 0.5f, r * 0.4f),
                    col(0.55f, 0.33f, 0.15f));
        out.AddRect(c + Vec2(-r * 0.9f, r * 0.05f), c + Vec2(r * 0.5f, r * 0.15f),
                    col(0.45f, 0.26f, 0.11f));
        // The radius of 0.42 r slightly exceeds the log's half height of 0.4 r, so the disc hides
        // its square end.
        out.AddRing(c + Vec2(r * 0.5f, 0.f), 0.f, r * 0.42f, 1.f, col(0.85f, 0.65f, 0.40f));
        out.AddRing(c + Vec2(r * 0.5f, 0.f), r * 0.18f, r * 0.24f, 1.f, col(0.65f, 0.45f, 0.25f));
    } else if (name == "stone") {
        // Starting at 30 degrees gives the hexagon a flat top.
        Polygon(out, c + Vec2(0.f, -r * 0.1f), r * 0.85f, 6, 30.f, col(0.55f, 0.56f, 0.60f));
        Polygon(out, c + Vec2(-r * 0.25f, r * 0.2f), r * 0.3f, 5, 0.f, col(0.72f, 0.73f, 0.76f));
    } else if (name == "wheat") {
        out.AddRect(c + Vec2(-r * 0.05f, -r), c + Vec2(r * 0.05f, r * 0.2f),
                    col(0.70f, 0.58f, 0.25f));
        // Grain pairs sit 0.27 r apart but are 0.34 r tall, so neighbours overlap into one ear.
        for (int i = 0; i < 4; ++i) {
            const float y = -r * 0.1f + r * 0.27f * static_cast<float>(i);
            for (float side : {-1.f, 1.f})
                out.AddRing(c + Vec2(side * r * 0.17f, y), 0.f, r * 0.17f, 1.f,
                            col(0.93f, 0.78f, 0.32f));
        }
        out.AddRing(c + Vec2(0.f, r * 0.95f - r * 0.17f), 0.f, r * 0.17f, 1.f,
                    col(0.93f, 0.78f, 0.32f));
    } else if (name == "heart") {
        out.AddRing(c + Vec2(-r * 0.42f, r * 0.2f), 0.f, r * 0.48f, 1.f, col(0.9f, 0.2f, 0.25f));
        out.AddRing(c + Vec2(r * 0.42f, r * 0.2f), 0.f, r * 0.48f, 1.f, col(0.9f, 0.2f, 0.25f));
        // At this height the discs reach 0.42 r + 0.456 r = 0.876 r sideways, so the triangle's
        // 0.88 r corners continue their outline.
        out.AddQuad(c + Vec2(-r * 0.88f, r * 0.05f), c + Vec2(r * 0.88f, r * 0.05f),
                    c + Vec2(0.f, -r * 0.9f), c + Vec2(0.f, -r * 0.9f), col(0.9f, 0.2f, 0.25f));
    } else if (name == "star") {
        Star(out, c, r, col(1.f, 0.85f, 0.2f));
    } else if (name == "axe") {
        // A handle from the lower left, the blade at its top right.
        out.AddQuad(c + Vec2(-r * 0.85f, -r * 0.75f), c + Vec2(-r * 0.7f, -r * 0.9f),
                    c + Vec2(r * 0.45f, r * 0.6f), c + Vec2(r * 0.3f, r * 0.75f),
                    col(0.55f, 0.33f, 0.15f));
        // Drawn after the handle, whose upper end lies inside this quad and is covered.
        out.AddQuad(c + Vec2(r * 0.05f, r * 0.45f), c + Vec2(r * 0.55f, -r * 0.05f),
                    c + Vec2(r * 0.95f, r * 0.45f), c + Vec2(r * 0.45f, r * 0.95f),
                    col(0.75f, 0.77f, 0.80f));
    } else if (name == "house") {
        // Walls, a roof and a door.
        out.AddRect(c + Vec2(-r * 0.65f, -r * 0.85f), c + Vec2(r * 0.65f, r * 0.1f),
                    col(0.93f, 0.88f, 0.78f));
        out.AddQuad(c + Vec2(-r * 0.9f, r * 0.1f), c + Vec2(r * 0.9f, r * 0.1f),
                    c + Vec2(0.f, r * 0.9f), c + Vec2(0.f, r * 0.9f), col(0.80f, 0.25f, 0.20f));
        out.AddRect(c + Vec2(-r * 0.18f, -r * 0.85f), c + Vec2(r * 0.18f, -r * 0.25f),
                    col(0.45f, 0.28f, 0.15f));
    } else {
        // Nothing has been appended on this path, so PaintImage can still draw a rectangle.
        return false;
    }
    return true;
}

} // namespace platform
