/*
 * Drives one UiPointer against buttons placed on screen canvases, checking when a press followed
 * by a release counts as a click. The fixture gives each test a fresh engine with a 720 by 1280
 * screen, and the helpers build canvases and buttons whose listeners count clicks. A test calls
 * Press, which records the button under the point as held, then Release, which yields a result
 * only when it ends over that button. The tests check both the returned result and the counters.
 */
#include "platform/window/UiPointer.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tests/UiFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class UiPointerTest : public ::testing::Test {
protected:
    void SetUp() override { engine.screen() = {720, 1280}; }
    Canvas& MakeCanvas(const char* name, int order) {
        auto& c = engine.scene().CreateObject(name).AddComponent<Canvas>();
        c.sortingOrder = order;
        return c;
    }
    // With anchors and pivot at zero, `min` is the corner with the smallest coordinates. The
    // listener keeps the `clicks` pointer, so the counter has to outlive any click on the button.
    Button& MakeButton(Canvas& canvas, const char* name, Vec2 min, Vec2 size, int* clicks) {
        SceneObject& o = engine.scene().CreateObject(name, &canvas.object().transform());
        test::AddRect(o, Vec2(0.f), Vec2(0.f), Vec2(0.f), size, min);
        auto& b = o.AddComponent<Button>();
        b.AddListener([clicks] { ++*clicks; });
        return b;
    }
    Engine engine;
    UiPointer pointer;
};

} // namespace

TEST_F(UiPointerTest, ReleasingOverThePressedButtonClicksItOnce) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    int clicks = 0;
    Button& buy = MakeButton(canvas, "Buy", {100.f, 100.f}, {200.f, 80.f}, &clicks);

    EXPECT_FALSE(pointer.Press(engine.scene(), {50.f, 50.f})) << "missed: the joystick's press";
    EXPECT_FALSE(pointer.Release(engine.scene(), {150.f, 150.f}).has_value())
        << "a press elsewhere does not click on release";

    EXPECT_TRUE(pointer.Press(engine.scene(), {150.f, 120.f}));
    EXPECT_EQ(pointer.held(), &buy);
    // The button spans 100 to 300 across and 100 to 180 in the other direction, so this point is
    // one unit inside its far corner: press and release need the same button, not the same point.
    const auto result = pointer.Release(engine.scene(), {299.f, 179.f});
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->clicked());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pointer.held(), nullptr);

    EXPECT_TRUE(pointer.Press(engine.scene(), {150.f, 120.f}));
    EXPECT_FALSE(pointer.Release(engine.scene(), {400.f, 120.f}).has_value())
        << "dragged off the button: no click";
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, ADisabledButtonTakesThePressButDoesNotClick) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    int clicks = 0;
    Button& b = MakeButton(canvas, "Locked", {0.f, 0.f}, {100.f, 100.f}, &clicks);
    b.interactable = false;
    EXPECT_TRUE(pointer.Press(engine.scene(), {50.f, 50.f}));
    const auto result = pointer.Release(engine.scene(), {50.f, 50.f});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, ClickOutcome::NotInteractable);
    EXPECT_EQ(clicks, 0);

    // The button is still not interactable, yet that alone let it take the press above; being
    // inactive is what makes this one miss.
    b.object().SetActive(false);
    EXPECT_FALSE(pointer.Press(engine.scene(), {50.f, 50.f})) << "hidden buttons are not hit";
}

TEST_F(UiPointerTest, TheTopmostButtonWinsAndADestroyedOneIsLetGo) {
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& high = MakeCanvas("High", 3);
    int lowClicks = 0, highClicks = 0, laterClicks = 0;
    MakeButton(high, "HighButton", {0.f, 0.f}, {100.f, 100.f}, &highClicks);
    MakeButton(low, "LowButton", {0.f, 0.f}, {100.f, 100.f}, &lowClicks);
    EXPECT_EQ(pointer.HitTest(engine.scene(), {50.f, 50.f})->object().name(), "HighButton")
        << "the higher canvas, though the lower one comes later";
    MakeButton(high, "Later", {0.f, 0.f}, {100.f, 100.f}, &laterClicks);
    EXPECT_EQ(pointer.HitTest(engine.scene(), {50.f, 50.f})->object().name(), "Later")
        << "same canvas: the later one is drawn on top";

    ASSERT_TRUE(pointer.Press(engine.scene(), {50.f, 50.f}));
    // HighButton and LowButton still lie under the point, so the release below also shows that the
    // press is not handed on to the button beneath.
    engine.scene().DestroyImmediate(*engine.scene().Find("High/Later"));
    EXPECT_EQ(pointer.held(), nullptr);
    EXPECT_FALSE(pointer.Release(engine.scene(), {50.f, 50.f}).has_value());
    EXPECT_EQ(highClicks + lowClicks + laterClicks, 0);
}
