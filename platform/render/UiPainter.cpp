#include "platform/render/UiPainter.h"

#include "platform/core/Scene.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/UiIcons.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform {
namespace {

// A rectangle on screen: corners lower-left, upper-left, upper-right, lower-right.
struct ScreenQuad {
    Vec2 c[4];
    // The point at fractions (u, v) across and up the rectangle.
    Vec2 At(float u, float v) const {
        const Vec2 bottom = c[0] + (c[3] - c[0]) * u;
        const Vec2 top = c[1] + (c[2] - c[1]) * u;
        return bottom + (top - bottom) * v;
    }
    Vec2 Min() const { return glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])); }
    // On a world canvas: the corners in the world, their depths (OpenGL's
    // normalised depth), and the view they are seen through.
    Vec3 world[4];
    float depth[4] = {0.f, 0.f, 0.f, 0.f};
    const RenderView* view = nullptr;
    int width = 0, height = 0;
    Vec2 Max() const { return glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3])); }
};

bool Project(const RectTransform& rt, bool world, const RenderView* view, int width, int height,
             ScreenQuad& out) {
    Vec3 corners[4];
    rt.GetWorldCorners(corners);
    for (int i = 0; i < 4; ++i) {
        if (!world) {
            out.c[i] = Vec2(corners[i]);
            continue;
        }
        const Vec3 s = render::WorldToScreen(*view, corners[i], width, height);
        if (s.z <= 0.f) return false; // behind the viewer
        out.c[i] = Vec2(s);
        out.world[i] = corners[i];
        const Vec4 clip = view->projection * (view->view * Vec4(corners[i], 1.f));
        out.depth[i] = clip.z / clip.w;
    }
    if (world) {
        out.view = view;
        out.width = width;
        out.height = height;
    }
    return true;
}

// The depth over the screen of the plane a world rectangle lies in: seen in
// perspective, a plane's normalised depth is an affine function of the pixel,
// depth = a x + b y + c, fitted through three corners. A plane seen edge-on
// covers no pixels worth telling apart: it gets its corners' mean depth.
Vec3 DepthPlane(const ScreenQuad& q) {
    const Vec2 e1 = q.c[1] - q.c[0], e2 = q.c[3] - q.c[0];
    const float d1 = q.depth[1] - q.depth[0], d2 = q.depth[3] - q.depth[0];
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::abs(det) < 1e-3f)
        return {0.f, 0.f, 0.25f * (q.depth[0] + q.depth[1] + q.depth[2] + q.depth[3])};
    const float a = (d1 * e2.y - d2 * e1.y) / det, b = (e1.x * d2 - e2.x * d1) / det;
    return {a, b, q.depth[0] - a * q.c[0].x - b * q.c[0].y};
}

void PaintImage(const Image& image, const ScreenQuad& q, Vec4 color, const UiLook& look,
                UiDrawList& out) {
    const Vec2 lo = q.Min(), hi = q.Max();
    const Vec2 centre = (lo + hi) * 0.5f;
    const float radius = std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f;
    const bool filled = image.type == ImageType::Filled;
    const float fill = filled ? image.fillAmount() : 1.f;
    const bool circle = image.picture == "circle", ring = image.picture == "ring";
    if (DrawIcon(image.picture, centre, radius * 2.f, color, out)) return;
    if (image.picture == "triangle") { // pointing along the rect's own +x, turned with it
        out.AddQuad(q.At(0.f, 0.f), q.At(0.f, 1.f), q.At(1.f, 0.5f), q.At(1.f, 0.5f), color);
        return;
    }

    if (circle || ring || (filled && image.fillMethod == FillMethod::Radial360)) {
        const float inner = ring ? radius * (1.f - look.ringThickness) : 0.f;
        const bool radial = filled && image.fillMethod == FillMethod::Radial360;
        // Radial fills start at the top edge (origin 0) or the bottom edge (1).
        const float start = image.fillOrigin == 1 ? 180.f : 0.f;
        if (!q.view) {
            out.AddRing(centre, inner, radius, radial ? fill : 1.f, color, start,
                        image.fillClockwise);
            return;
        }
        // On a world canvas the ring lies in the canvas's plane (a zone's ring
        // on the ground): each of its points is placed in the world and seen
        // through the view, a circle of the rect's shorter side as on the screen.
        const Vec3 across = q.world[3] - q.world[0], up = q.world[1] - q.world[0];
        const float side = std::min(glm::length(across), glm::length(up));
        if (side <= 0.f) return;
        const Vec3 middle = 0.5f * (q.world[0] + q.world[2]);
        const Vec3 ux = across * (0.5f * side / glm::length(across));
        const Vec3 uy = up * (0.5f * side / glm::length(up));
        const auto place = [&](Vec2 p) {
            return Vec2(
                render::WorldToScreen(*q.view, middle + p.x * ux + p.y * uy, q.width, q.height));
        };
        out.AddPlacedRing(place, ring ? 1.f - look.ringThickness : 0.f, radial ? fill : 1.f, color,
                          start, image.fillClockwise);
        return;
    }
    float u0 = 0.f, u1 = 1.f, v0 = 0.f, v1 = 1.f;
    if (filled && image.fillMethod == FillMethod::Horizontal) {
        if (image.fillOrigin == 1)
            u0 = 1.f - fill;
        else
            u1 = fill;
    } else if (filled && image.fillMethod == FillMethod::Vertical) {
        if (image.fillOrigin == 1)
            v0 = 1.f - fill;
        else
            v1 = fill;
    }
    if (u1 <= u0 || v1 <= v0) return;
    out.AddQuad(q.At(u0, v0), q.At(u0, v1), q.At(u1, v1), q.At(u1, v0), color);
}

void PaintText(const Text& text, const RectTransform& rt, const ScreenQuad& q, Vec4 color,
               const FontAtlas& font, UiDrawList& out) {
    const float localHeight = rt.rect().size.y;
    if (text.text.empty() || localHeight <= 0.f || text.fontSize <= 0.f) return;
    const float pixelsPerUnit = glm::length(q.c[1] - q.c[0]) / localHeight;
    const float px = text.fontSize * pixelsPerUnit;
    if (px < 1.f) return;
    const Vec2 lo = q.Min(), hi = q.Max();
    const float ascent = font.Ascent(px), descent = font.Descent(px);
    const float lineHeight = (ascent + descent) * 1.15f;

    const std::string_view all = text.text;
    const auto lines = static_cast<int>(std::count(all.begin(), all.end(), '\n')) + 1;
    // The block of lines is centred vertically in the rectangle.
    const float blockHeight = (ascent + descent) + lineHeight * static_cast<float>(lines - 1);
    float baseline = (lo.y + hi.y) * 0.5f + blockHeight * 0.5f - ascent;
    std::size_t begin = 0;
    while (begin <= all.size()) {
        std::size_t end = all.find('\n', begin);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(begin, end - begin);
        const float w = font.MeasureWidth(line, px);
        float x = lo.x;
        if (text.alignment == TextAlignment::Center) x = (lo.x + hi.x - w) * 0.5f;
        if (text.alignment == TextAlignment::Right) x = hi.x - w;
        out.AddText(font, line, {x, baseline}, px, color);
        baseline -= lineHeight;
        begin = end + 1;
    }
}

} // namespace

void UiPainter::Paint(const Scene& scene, const FontAtlas& font, const RenderView* view, int width,
                      int height, const Button* pressed, UiDrawList& out) {
    Paint(scene, font, view, width, height, pressed, out, out);
}

void UiPainter::Paint(const Scene& scene, const FontAtlas& font, const RenderView* view, int width,
                      int height, const Button* pressed, UiDrawList& world, UiDrawList& screen) {
    // The lists below hold what is live; room for every canvas and graphic
    // the scene has, live or not, keeps one switched on from growing them.
    // Made again only when components have been added since (a graphic added
    // to an object already there, or objects made as others went, leave the
    // object count as it was).
    if (scene.componentsAdded() != sizedFor_) {
        sizedFor_ = scene.componentsAdded();
        scene.FindComponents(graphics_, FindMode::IncludeInactive);
        scene.FindComponents(canvases_, FindMode::IncludeInactive);
        order_.reserve(canvases_.size());
    }
    canvases_.clear();
    scene.FindComponents(canvases_);
    // Lower sorting order first; world canvases before screen ones; then scene order
    // (the list is in scene order, and the index keeps it in the sort).
    order_.clear();
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        order_.push_back({canvases_[i], i});
    std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        const bool aWorld = a.canvas->space == CanvasSpace::World;
        const bool bWorld = b.canvas->space == CanvasSpace::World;
        if (aWorld != bWorld) return aWorld;
        return a.index < b.index;
    });
    for (const Entry& e : order_)
        PaintCanvas(*e.canvas, font, view, width, height, pressed,
                    e.canvas->space == CanvasSpace::World ? world : screen);
}

void UiPainter::PaintCanvas(const Canvas& canvas, const FontAtlas& font, const RenderView* view,
                            int width, int height, const Button* pressed, UiDrawList& out) {
    const bool world = canvas.space == CanvasSpace::World;
    if (world && !view) return;
    graphics_.clear();
    canvas.object().GetComponentsInChildren(graphics_);
    for (const Graphic* g : graphics_) {
        if (!g->isLive()) continue;
        const RectTransform* rt = g->object().GetComponent<RectTransform>();
        if (!rt || rt->canvas() != &canvas) continue; // drawn by a nested canvas
        ScreenQuad q;
        if (!Project(*rt, world, view, width, height, q)) continue;
        Vec4 color = g->color.ToVec4();
        if (const Button* b = g->object().GetComponent<Button>()) {
            if (!b->interactable)
                color *= look.notInteractableTint;
            else if (b == pressed)
                color *= look.pressedTint;
        }
        if (color.a <= 0.f) continue;
        const std::size_t first = out.size();
        if (const auto* image = dynamic_cast<const Image*>(g))
            PaintImage(*image, q, color, look, out);
        else if (const auto* text = dynamic_cast<const Text*>(g); text && font.loaded())
            PaintText(*text, *rt, q, color, font, out);
        if (world && out.size() > first) out.SetDepth(first, DepthPlane(q));
    }
}

} // namespace platform
