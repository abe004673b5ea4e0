/*
 * Works out rectangles from anchors, pivot and size, and keeps children in place when a rectangle
 * changes. Nothing is cached: rect() asks the parent for its rect(), and so on up until a parent
 * has no RectTransform. Resizing therefore has to hand the old rectangle down the tree.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {
const RectTransform* ParentRectTransform(const Transform& t) {
    return t.parent() ? t.parent()->object().GetComponent<RectTransform>() : nullptr;
}
} // namespace

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform(object().transform());
    return parent ? parent->rect() : Rect{};
}

// For a parent with min (-100, -50) and size (200, 100), anchors (0, 0) to (1, 0) and a centred
// pivot give (-100, -50) + (200, 0) * 0.5 = (0, -50), the middle of the bottom edge.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vec2 anchorsMin = parent.min + parent.size * anchorMin;
    const Vec2 anchorsSpan = parent.size * (anchorMax - anchorMin);
    return anchorsMin + anchorsSpan * pivot;
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 local = object().transform().localPosition();
    return Vec2(local.x, local.y) - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Transform& t = object().transform();
    const Vec2 xy = AnchorReference(ParentRect()) + position;
    t.SetLocalPosition(Vec3(xy.x, xy.y, t.localPosition().z));
}

void RectTransform::SetLayoutAnchoredPosition(Vec2 position) {
    if (isAwake()) {
        SetAnchoredPosition(position);
        return;
    }
    layoutAnchoredPosition_ = position;
    hasLayoutAnchoredPosition_ = true;
}

void RectTransform::Awake() {
    if (!hasLayoutAnchoredPosition_) return;
    // Cleared so that the stored position is applied once.
    hasLayoutAnchoredPosition_ = false;
    SetAnchoredPosition(layoutAnchoredPosition_);
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vec2 s = parent.size * (anchorMax - anchorMin) + sizeDelta;
    // The origin is the pivot: size (180, 80) with a centred pivot starts at (-90, -40).
    return Rect{-s * pivot, s};
}

Vec2 RectTransform::size() const {
    return rect().size;
}

Rect RectTransform::rect() const {
    return RectIn(ParentRect());
}

void RectTransform::SetSizeDelta(Vec2 value) {
    // Read before the assignment, since the old rectangle cannot be worked out afterwards.
    const Rect old = rect();
    sizeDelta = value;
    ChildrenResized(old);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    const Rect r = rect();
    const Transform& t = object().transform();
    const Vec2 lo = r.min, hi = r.max();
    corners[0] = t.TransformPoint(Vec3(lo.x, lo.y, 0.f));
    corners[1] = t.TransformPoint(Vec3(lo.x, hi.y, 0.f));
    corners[2] = t.TransformPoint(Vec3(hi.x, hi.y, 0.f));
    corners[3] = t.TransformPoint(Vec3(hi.x, lo.y, 0.f));
}

Rect RectTransform::worldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    // Starts from a real corner, not from zero, which would stretch the box to the origin.
    Vec2 lo(c[0]), hi(c[0]);
    for (const Vec3& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return Rect{lo, hi - lo};
}

Canvas* RectTransform::canvas() const {
    return object().GetComponentInParent<Canvas>(true);
}

void RectTransform::ParentResized(const Rect& oldParent) {
    Transform& t = object().transform();
    const Rect oldRect = RectIn(oldParent);
    const Vec3 local = t.localPosition();
    // The local position still belongs to the old layout, so it is measured against the old
    // parent. SetAnchoredPosition then applies the same offset to the current one.
    const Vec2 anchored = Vec2(local.x, local.y) - AnchorReference(oldParent);
    SetAnchoredPosition(anchored);
    ChildrenResized(oldRect);
}

void RectTransform::ChildrenResized(const Rect& oldRect) {
    const Transform& t = object().transform();
    // Direct children without a RectTransform are skipped, and their subtrees with them.
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (auto* child = t.GetChild(i).object().GetComponent<RectTransform>())
            child->ParentResized(oldRect);
}

} // namespace platform
