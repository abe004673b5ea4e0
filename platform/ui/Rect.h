#pragma once
// An axis-aligned rectangle: its lower-left corner and its size.

#include "platform/core/Math.h"

namespace platform {

struct Rect {
    Vec2 min{0.f};  // lower-left corner
    Vec2 size{0.f}; // width and height, never negative for a laid-out rectangle

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    // Edges included, so a click on the border of a button hits it.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

} // namespace platform
