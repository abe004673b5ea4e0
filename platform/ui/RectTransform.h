#pragma once
// RectTransform: the rectangle of a user-interface object inside its parent's.
//
// The object's Transform stays the one source of its position, rotation and
// scale, so moves, scales and shakes work on interface objects as on any other.
// What this component adds is the rectangle: its size, where its anchors sit in
// the parent's rectangle, and which point of it (the pivot) the position names.
// Under a screen canvas one canvas unit is one reference pixel and world space
// is screen pixels (origin bottom-left); see Canvas.h.
//
//   local position (x, y) = anchor reference point + anchoredPosition
//   anchor reference point = the point of the anchors' box, in the parent's
//                            rectangle, at this rectangle's pivot fraction,
//                            relative to the parent's pivot
//   size = parent size * (anchorMax - anchorMin) + sizeDelta
//
// An object whose parent has no RectTransform behaves as if the parent's
// rectangle were an empty one at its origin.

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
public:
    // --- Designer fields.
    Vec2 anchorMin{0.5f};  // lower-left anchor, as fractions of the parent's rectangle
    Vec2 anchorMax{0.5f};  // upper-right anchor; equal to anchorMin for a fixed-size rectangle
    Vec2 pivot{0.5f};      // the point of this rectangle its position names, fractions of its size
    Vec2 sizeDelta{100.f}; // canvas units added to the anchors' span (the size when anchors meet)

    // --- Layout.
    // The pivot's offset from the anchor reference point, canvas units.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // The anchored position as scene files and template copies give it: kept until
    // the component wakes (when every field and the parent's rectangle are known),
    // then set; at once on an awake component.
    void SetLayoutAnchoredPosition(Vec2 position);
    Vec2 size() const;
    // The rectangle in its own local space (relative to the pivot).
    Rect rect() const;
    // Changes sizeDelta; children keep their anchored positions.
    void SetSizeDelta(Vec2 sizeDelta);

    // --- What a renderer and hit tests read.
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    // Under a screen canvas these are screen pixels.
    void GetWorldCorners(Vec3 corners[4]) const;
    // The world corners' bounding box in x and y: screen pixels under a screen canvas.
    Rect worldRect() const;
    // The canvas this rectangle is drawn on: the nearest one up the parent chain.
    Canvas* canvas() const;

    // Called when the parent's rectangle changed from `oldParent` to its current
    // one: moves this object so its anchored position is kept, then does the
    // same for its children.
    void ParentResized(const Rect& oldParent);

    void Awake() override;

private:
    // The parent's local rectangle; empty at its origin without a parent rectangle.
    Rect ParentRect() const;
    Vec2 AnchorReference(const Rect& parent) const;
    // This rectangle as it is laid out in a parent rectangle `parent`.
    Rect RectIn(const Rect& parent) const;
    void ChildrenResized(const Rect& oldRect);

    Vec2 layoutAnchoredPosition_{0.f};
    bool hasLayoutAnchoredPosition_ = false;
};

} // namespace platform
