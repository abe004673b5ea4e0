/*
 * Checks how a Canvas fits its rectangle to the screen, derives its scale and treats world space
 * and nesting. The tests set the engine's screen size, build a canvas, and trigger fitting through
 * Refresh, a frame, the end of a load or a re-enable. Results are read as world rectangles, which
 * for a screen canvas are pixels counted from the bottom-left corner. Sizes given to child
 * rectangles are canvas units, so they are multiplied by the scale before they are compared.
 */
#include "UiFixture.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;

TEST(Canvas, ScreenCanvasScalesFromTheReferenceResolution) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // Against 1080 x 1920, a 2160 x 1920 screen has a width ratio of 2 and a height ratio of 1.
    // Match 0 takes the width, match 1 the height, and 0.5 gives their geometric mean, sqrt(2 *
    // 1), about 1.414, where a plain average would give 1.5. The last row swaps the two ratios and
    // must give the same scale.
    const Case cases[] = {
        {1080, 1920, 0.f, 1.f},
        {540, 960, 0.f, 0.5f},
        {2160, 1920, 0.f, 2.f},
        {2160, 1920, 1.f, 1.f},
        {2160, 1920, 0.5f, std::sqrt(2.f)},
        {1080, 3840, 0.5f, std::sqrt(2.f)},
    };
    for (const Case& c : cases) {
        Engine engine;
        engine.screen() = {c.width, c.height};
        auto& canvas = engine.scene().CreateObject("Canvas").AddComponent<Canvas>();
        canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        canvas.referenceResolution = Vec2(1080.f, 1920.f);
        canvas.matchWidthOrHeight = c.match;
        // The fields above are plain members, so writing them does not refit the canvas that was
        // already added.
        canvas.Refresh();
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        EXPECT_NEAR(canvas.scale(), c.scale, 1e-5f);
        // The canvas rectangle covers the screen whatever the scale.
        ExpectRect(canvas.rectTransform().worldRect(), Vec2(0.f),
                   Vec2(static_cast<float>(c.width), static_cast<float>(c.height)), 1e-2f);
    }
}

TEST(Canvas, ScreenSpaceIsPixelsFromTheBottomLeftAndFollowsAScreenChange) {
    Engine engine;
    engine.screen() = {1080, 1920};
    SceneObject& root = engine.scene().CreateObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = Vec2(1080.f, 1920.f);
    canvas.Refresh();
    // A 100 x 100 reference-pixel counter pinned 20 units in from the top-left corner.
    SceneObject& counter = engine.scene().CreateObject("Counter", &root.transform());
    RectTransform& rt = AddRect(counter, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(0.f, 1.f),
                                Vec2(100.f), Vec2(20.f, -20.f));
    // The pivot lands at (0 + 20, 1920 - 20) = (20, 1900), and the rectangle hangs 100 down from
    // it, so its lower edge is at 1800.
    ExpectRect(rt.worldRect(), Vec2(20.f, 1800.f), Vec2(100.f));

    engine.RunFrame(1.f / 60.f);
    engine.screen() = {540, 960};
    engine.RunFrame(1.f / 60.f); // the canvas sees the change in its late frame callback

    EXPECT_FLOAT_EQ(canvas.scale(), 0.5f);
    // At scale 0.5 the pivot is at (10, 960 - 10) = (10, 950) and the size is 50, so the lower
    // edge is at 900. The anchored position stays 20 because it is in canvas units, not pixels.
    ExpectRect(rt.worldRect(), Vec2(10.f, 900.f), Vec2(50.f));
    EXPECT_NEAR(rt.anchoredPosition().x, 20.f, 1e-4f);
    EXPECT_EQ(rt.canvas(), &canvas);
}

TEST(Canvas, WorldCanvasKeepsThePoseTheSceneGaveIt) {
    Engine engine;
    engine.scene().BeginLoad(); // fields are set before the canvas wakes, as a scene file does
    SceneObject& bar = engine.scene().CreateObject("HealthBar");
    bar.transform().SetPosition(Vec3(5.f, 3.f, 2.f));
    bar.transform().SetLocalScale(Vec3(0.01f));
    auto& canvas = bar.AddComponent<Canvas>();
    canvas.space = CanvasSpace::World;
    engine.scene().EndLoad();
    auto& rt = *bar.GetComponent<RectTransform>(); // added when the canvas woke
    rt.sizeDelta = Vec2(200.f, 20.f);
    // A screen canvas would be refitted by this change; the world canvas must keep its position
    // and its scale of 1.
    engine.screen() = {640, 480};
    engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(bar.transform().position(), Vec3(5.f, 3.f, 2.f));
    EXPECT_FLOAT_EQ(canvas.scale(), 1.f);
    // The local scale of 0.01 turns 200 x 20 units into 2 x 0.2, centred on (5, 3), so the
    // lower-left corner is (4, 2.9).
    ExpectRect(rt.worldRect(), Vec2(4.f, 2.9f), Vec2(2.f, 0.2f), 1e-4f);
}

TEST(Canvas, AWorldCanvasSleepsAndOneTurnedIntoAScreenCanvasFitsFromItsNextEnable) {
    Engine engine;
    engine.screen() = {640, 480};
    auto& canvas = engine.scene().CreateObject("Bar").AddComponent<Canvas>();
    canvas.space = CanvasSpace::World;
    engine.RunFrame(1.f / 60.f);
    EXPECT_TRUE(canvas.isSleeping());
    EXPECT_FLOAT_EQ(canvas.scale(), 1.f);

    canvas.space = CanvasSpace::Screen;
    canvas.scaleFactor = 2.f;
    // Changing the space field does not wake the canvas by itself. Switching it off and on fits it
    // again and ends its sleep.
    canvas.SetEnabled(false);
    canvas.SetEnabled(true);
    EXPECT_FALSE(canvas.isSleeping());
    // With a scale of 2 the canvas is 320 x 240 units, which still covers 640 x 480 pixels.
    ExpectRect(canvas.rectTransform().worldRect(), Vec2(0.f), Vec2(640.f, 480.f));
    // Awake again, it follows the screen's size.
    engine.screen() = {800, 600};
    engine.RunFrame(1.f / 60.f);
    ExpectRect(canvas.rectTransform().worldRect(), Vec2(0.f), Vec2(800.f, 600.f));
    EXPECT_FLOAT_EQ(canvas.scale(), 2.f);
}

TEST(Canvas, UnderAPlainObjectItStillCoversTheScreenAndInsideACanvasItIsLaidOut) {
    Engine engine;
    engine.screen() = {800, 600};
    SceneObject& holder = engine.scene().CreateObject("UI");
    // A position and scale that would visibly shift and double the canvas if they reached its
    // world rectangle.
    holder.transform().SetPosition(Vec3(7.f, 8.f, 9.f));
    holder.transform().SetLocalScale(Vec3(2.f));
    SceneObject& root = engine.scene().CreateObject("Canvas", &holder.transform());
    auto& canvas = root.AddComponent<Canvas>();
    ExpectRect(canvas.rectTransform().worldRect(), Vec2(0.f), Vec2(800.f, 600.f));

    SceneObject& inner = engine.scene().CreateObject("Popup", &root.transform());
    RectTransform& innerRt =
        AddRect(inner, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(200.f, 100.f), Vec2(10.f, 20.f));
    auto& nested = inner.AddComponent<Canvas>();
    // Refreshing the inner canvas must not stretch it over the screen: it keeps the rectangle its
    // anchors give it and takes the outer canvas's scale.
    nested.Refresh();
    ExpectRect(innerRt.worldRect(), Vec2(10.f, 20.f), Vec2(200.f, 100.f));
    EXPECT_EQ(nested.scale(), canvas.scale());
}
