#pragma once
// Canvas: the root of a tree of user-interface objects.
//
// A screen canvas lies on the screen: world space under it is screen pixels with
// the origin at the bottom-left corner. Its rectangle covers the screen, and it
// is scaled so that one canvas unit is one pixel of the reference resolution
// (ScaleWithScreenSize) or `scaleFactor` pixels (ConstantPixelSize). It fits
// itself to engine().screen() when it wakes, when it is enabled and, in its late
// frame callback, whenever the screen size changed; children keep their anchored
// positions (see RectTransform.h). A screen canvas owns its transform's world
// pose; one inside another canvas is laid out by its own rectangle instead.
//
// A world canvas is an ordinary object placed in the scene (a health bar over a
// tree); its rectangle is its RectTransform's, in its own local units. It has
// nothing to do per frame and sleeps from its first late frame on; one turned
// into a screen canvas while it runs fits itself from its next Refresh (which
// enabling it calls) on.
//
// The canvas needs a RectTransform on its object and adds one when it wakes
// without it. Made in a load, it wakes at the load's end, on an inactive object
// too (a house not yet built), so the one it adds is added at load, not in the
// frame that shows the object.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class RectTransform;

enum class CanvasSpace { Screen, World };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    static constexpr bool kAwakeAtLoad = true;

    // --- Designer fields.
    CanvasSpace space = CanvasSpace::Screen;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;                  // pixels per canvas unit, ConstantPixelSize
    Vec2 referenceResolution{1080.f, 1920.f}; // pixels the layout was made for, ScaleWithScreenSize
    // ScaleWithScreenSize: 0 scales by the width ratio, 1 by the height ratio, values
    // in between blend the two geometrically.
    float matchWidthOrHeight = 0.f;
    int sortingOrder = 0; // canvases with higher numbers draw on top

    // --- Operations.
    // Pixels per canvas unit for the given screen size (1 for a world canvas).
    float ScaleFor(int screenWidth, int screenHeight) const;
    // Pixels per canvas unit now.
    float scale() const { return scale_; }
    // Fits a screen canvas to the current screen size now (nothing for a world canvas).
    void Refresh();
    RectTransform& rectTransform() const;

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void LateUpdate() override;

private:
    float scale_ = 1.f;
    int fittedWidth_ = -1; // screen size of the last fit
    int fittedHeight_ = -1;
};

} // namespace platform
