/*
 * Checks how anchors, pivot, size and anchored position turn into a world rectangle, and how that
 * rectangle follows its parent. Most tests hang children under the 400 x 200 rectangle of
 * ParentFixture, whose lower-left corner is the world origin, so expected corners can be worked
 * out by hand. A rectangle's size is the span of its anchors in the parent plus sizeDelta, and its
 * pivot sits at the anchor point plus the anchored position. The last test covers an object with
 * no parent rectangle.
 */
#include "UiFixture.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;

namespace {
// A 400 x 200 parent rectangle with its pivot at the lower-left corner, at the origin.
struct ParentFixture {
    // Declared first because the object and rectangle below are created in this engine's scene.
    Engine engine;
    SceneObject& parentObject = engine.scene().CreateObject("Parent");
    RectTransform& parent =
        AddRect(parentObject, Vec2(0.5f), Vec2(0.5f), Vec2(0.f), Vec2(400.f, 200.f), Vec2(0.f));
};
} // namespace

TEST(RectTransform, AnchorsAndPivotPlaceTheRectangleInItsParent) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vec2 worldMin, worldSize;
    };
    // Top-right row: the anchor (400, 200) plus (-10, -5) puts the pivot at (390, 195), and taking
    // off 60 x 20 gives (330, 175). Margin row: the anchors span 400 x 200, and a sizeDelta of -20
    // leaves 380 x 180, centred, so 10 remains on each side.
    const Case cases[] = {
        {"centred, fixed size", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(100.f, 50.f), Vec2(0.f),
         Vec2(150.f, 75.f), Vec2(100.f, 50.f)},
        {"top-right corner, pivot at its own top-right", Vec2(1.f), Vec2(1.f), Vec2(1.f),
         Vec2(60.f, 20.f), Vec2(-10.f, -5.f), Vec2(330.f, 175.f), Vec2(60.f, 20.f)},
        {"stretched over the parent with a 10 unit margin", Vec2(0.f), Vec2(1.f), Vec2(0.5f),
         Vec2(-20.f), Vec2(0.f), Vec2(10.f, 10.f), Vec2(380.f, 180.f)},
        {"stretched horizontally along the bottom", Vec2(0.f, 0.f), Vec2(1.f, 0.f), Vec2(0.5f, 0.f),
         Vec2(0.f, 30.f), Vec2(0.f, 5.f), Vec2(0.f, 5.f), Vec2(400.f, 30.f)},
    };
    for (const Case& c : cases) {
        ParentFixture f;
        SceneObject& child = f.engine.scene().CreateObject("Child", &f.parentObject.transform());
        RectTransform& rt =
            AddRect(child, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchored);
        SCOPED_TRACE(c.what);
        ExpectRect(rt.worldRect(), c.worldMin, c.worldSize);
        // Reading the position back must return what was set, whatever the anchors and pivot are.
        EXPECT_NEAR(rt.anchoredPosition().x, c.anchored.x, 1e-4f);
        EXPECT_NEAR(rt.anchoredPosition().y, c.anchored.y, 1e-4f);
    }
}

TEST(RectTransform, ResizingTheParentKeepsChildrenAnchored) {
    ParentFixture f;
    SceneObject& corner = f.engine.scene().CreateObject("Corner", &f.parentObject.transform());
    RectTransform& cornerRt =
        AddRect(corner, Vec2(1.f), Vec2(1.f), Vec2(1.f), Vec2(60.f, 20.f), Vec2(-10.f, -5.f));
    SceneObject& fill = f.engine.scene().CreateObject("Fill", &f.parentObject.transform());
    RectTransform& fillRt = AddRect(fill, Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(-20.f), Vec2(0.f));
    // A grandchild anchored to the stretched child's upper-left corner.
    SceneObject& label = f.engine.scene().CreateObject("Label", &fill.transform());
    RectTransform& labelRt =
        AddRect(label, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(50.f), Vec2(0.f));

    // The setter lays out the children again, and the grandchild through them, without a frame
    // being run.
    f.parent.SetSizeDelta(Vec2(800.f, 300.f));

    // The corner keeps its offset from the new top-right: 800 - 10 - 60 = 730 and 300 - 5 - 20 =
    // 275.
    ExpectRect(cornerRt.worldRect(), Vec2(730.f, 275.f), Vec2(60.f, 20.f));
    ExpectRect(fillRt.worldRect(), Vec2(10.f, 10.f), Vec2(780.f, 280.f));
    // The stretched child's upper-left corner is now (10, 290), and the label hangs 50 below it,
    // at 240.
    ExpectRect(labelRt.worldRect(), Vec2(10.f, 240.f), Vec2(50.f, 50.f));
    EXPECT_NEAR(cornerRt.anchoredPosition().x, -10.f, 1e-4f);
}

TEST(RectTransform, WorldCornersFollowTheTransformsScaleAndRotation) {
    ParentFixture f;
    SceneObject& child = f.engine.scene().CreateObject("Child", &f.parentObject.transform());
    RectTransform& rt =
        AddRect(child, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(10.f, 20.f), Vec2(0.f));
    child.transform().SetLocalScale(Vec3(2.f));
    child.transform().SetLocalEulerAngles(Vec3(0.f, 0.f, 90.f));
    Vec3 corners[4];
    rt.GetWorldCorners(corners);
    // Lower-left stays at the pivot; the rectangle's +x edge (20 units after
    // scaling) now points along world +y.
    EXPECT_NEAR(corners[0].x, 0.f, 1e-4f);
    EXPECT_NEAR(corners[0].y, 0.f, 1e-4f);
    // Corner 3 is the lower-right one, at the far end of the 10 unit wide edge, which the scale of
    // 2 makes 20 long.
    EXPECT_NEAR(std::abs(corners[3].y), 20.f, 1e-3f);
    EXPECT_NEAR(corners[3].x, 0.f, 1e-3f);
}

TEST(RectTransform, WithoutAParentRectangleTheAnchoredPositionIsTheLocalPosition) {
    Engine engine;
    SceneObject& o = engine.scene().CreateObject("Loose");
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = Vec2(0.f);
    rt.anchorMax = Vec2(1.f);
    o.transform().SetLocalPosition(Vec3(3.f, 4.f, 5.f));
    EXPECT_EQ(rt.anchoredPosition(), Vec2(3.f, 4.f));
    // The anchors span the whole of a zero-sized parent, which adds nothing, so the size is the
    // default sizeDelta of 100 x 100.
    EXPECT_EQ(rt.size(), Vec2(100.f)); // anchors span an empty rectangle
    rt.SetAnchoredPosition(Vec2(1.f, 2.f));
    // Setting the anchored position changes x and y and keeps the depth of 5.
    EXPECT_EQ(o.transform().localPosition(), Vec3(1.f, 2.f, 5.f));
}
