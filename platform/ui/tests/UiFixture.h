/*
 * Gives the interface tests one call that adds a fully set up rectangle to an object and one that
 * compares a rectangle with its expected corner and size.
 */
#pragma once
// A screen canvas and helpers for building interface objects in code.

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace platform::test {

inline RectTransform& AddRect(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                              Vec2 sizeDelta, Vec2 anchored) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.sizeDelta = sizeDelta;
    // Comes last, because the position is measured from the anchors set above.
    rt.SetAnchoredPosition(anchored);
    return rt;
}

// The tolerance is absolute and applies to each coordinate separately.
inline void ExpectRect(const Rect& r, Vec2 min, Vec2 size, float tolerance = 1e-3f) {
    EXPECT_NEAR(r.min.x, min.x, tolerance);
    EXPECT_NEAR(r.min.y, min.y, tolerance);
    EXPECT_NEAR(r.size.x, size.x, tolerance);
    EXPECT_NEAR(r.size.y, size.y, tolerance);
}

} // namespace platform::test
