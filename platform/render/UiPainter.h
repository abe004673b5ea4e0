#pragma once
// UiPainter: turns the scene's user-interface objects into a UiDrawList.
//
// Every live canvas is painted, lower sortingOrder first (world canvases, which
// sit in the scene, before screen canvases of the same order; the window draws
// world canvases in the scene, depth tested, and screen canvases over it); inside a
// canvas its images and labels paint in scene order, so children cover their
// parents. Screen canvases are in screen pixels already; world canvases are
// projected through the view.
//
// Images: an empty picture is a rectangle of the image's color; the pictures
// "circle" and "ring" are a disc and a ring filling the rectangle; "icon:coin",
// "icon:log", "icon:stone", "icon:wheat", "icon:heart" and "icon:star" are
// small icons (see UiIcons.h), tinted by the color; any other picture id draws
// as a rectangle. A filled image shows its fill amount as a
// bar (horizontal, vertical) or a sector (radial). On a world canvas a disc or
// ring lies in the canvas's plane (a zone's ring on the ground is a circle on
// the ground, seen in perspective), sized by the rect's shorter side. Buttons tint the image on
// their own object: pressed while the pointer holds them, dimmed while not
// interactable.

#include "platform/render/RenderView.h"
#include "platform/render/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace platform {

class Button;
class Canvas;
class FontAtlas;
class Graphic;
class Scene;

struct UiLook {
    Vec4 pressedTint{0.75f, 0.75f, 0.75f, 1.f};        // multiplies a held button's image
    Vec4 notInteractableTint{0.7f, 0.7f, 0.7f, 0.55f}; // multiplies a disabled button's image
    float ringThickness = 0.18f; // the "ring" picture's width, fraction of its radius
};

class UiPainter {
public:
    UiLook look;

    // Appends every live canvas of `scene` to `out`. `font` may be unloaded
    // (labels are then skipped); `view` is needed for world canvases (null:
    // they are skipped). `pressed` is the button the pointer holds, if any.
    void Paint(const Scene& scene, const FontAtlas& font, const RenderView* view, int width,
               int height, const Button* pressed, UiDrawList& out);
    // The same with world canvases into `world` (each vertex at the depth of
    // its canvas's plane, to be drawn in the scene) and screen canvases into
    // `screen` (drawn over it).
    void Paint(const Scene& scene, const FontAtlas& font, const RenderView* view, int width,
               int height, const Button* pressed, UiDrawList& world, UiDrawList& screen);

private:
    void PaintCanvas(const Canvas& canvas, const FontAtlas& font, const RenderView* view, int width,
                     int height, const Button* pressed, UiDrawList& out);

    struct Entry {
        const Canvas* canvas;
        std::size_t index; // scene order
    };
    std::vector<Canvas*> canvases_;
    std::vector<Entry> order_;
    std::vector<Graphic*> graphics_;
    // The scene's count of components added when the lists were sized.
    std::uint64_t sizedFor_ = static_cast<std::uint64_t>(-1);
};

} // namespace platform
