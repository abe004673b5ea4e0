// The pointer on world canvases: the ray through a pixel, a rectangle's hit
// test, and which button is on top when screen and world canvases overlap.

#include "platform/window/UiPointer.h"
#include "platform/window/WorldHit.h"

#include "testing/AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tests/UiFixture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr Vec3 kEye{0.f, 0.f, -10.f}; // looking along +Z at the origin

DrawnView PerspectiveView() {
    return {{render::LookAtView(kEye, Vec3(0.f)),
             render::Perspective(60.f, float(kWidth) / kHeight, 0.3f, 100.f), kEye},
            kWidth,
            kHeight};
}

DrawnView OrthographicView() {
    DrawnView d = PerspectiveView();
    const float halfHeight = 5.f, halfWidth = halfHeight * kWidth / kHeight;
    d.view.projection =
        glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, 0.3f, 100.f);
    return d;
}

// The pixel a world point is drawn at.
Vec2 PixelOf(const DrawnView& d, Vec3 world) {
    return Vec2(render::WorldToScreen(d.view, world, d.width, d.height));
}

class WorldPointerTest : public ::testing::Test {
protected:
    void SetUp() override { engine.screen() = {kWidth, kHeight}; }

    // A world canvas whose rectangle is `size` canvas units around its
    // position, at `metresPerUnit` (its object's scale).
    Canvas& MakeWorldCanvas(const char* name, Vec3 position, Vec2 size, float metresPerUnit = 0.01f,
                            int order = 0) {
        SceneObject& o = engine.scene().CreateObject(name);
        auto& canvas = o.AddComponent<Canvas>();
        // Made in code, the canvas woke as a screen canvas (a scene file sets
        // the field first): place it again.
        canvas.space = CanvasSpace::World;
        canvas.sortingOrder = order;
        o.transform().SetPosition(position);
        o.transform().SetLocalScale(Vec3(metresPerUnit));
        o.GetComponent<RectTransform>()->sizeDelta = size;
        return canvas;
    }
    // A button filling its canvas (or parent rectangle).
    Button& FillWithButton(Canvas& canvas, const char* name, int* clicks = nullptr) {
        SceneObject& o = engine.scene().CreateObject(name, &canvas.object().transform());
        test::AddRect(o, Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0.f), Vec2(0.f));
        auto& b = o.AddComponent<Button>();
        if (clicks) b.AddListener([clicks] { ++*clicks; });
        return b;
    }
    Button* HitAt(const DrawnView& d, Vec3 world) {
        return pointer.HitTest(engine.scene(), PixelOf(d, world), &d);
    }

    Engine engine;
    UiPointer pointer;
};

} // namespace

TEST(PointerRay, RunsFromTheNearPlaneThroughThePixel) {
    for (const DrawnView& d : {PerspectiveView(), OrthographicView()}) {
        const Vec3 target{1.5f, -2.f, 4.f};
        const Ray ray = PointerRay(d, PixelOf(d, target));
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        const Vec3 view = Vec3(d.view.view * Vec4(ray.origin, 1.f));
        EXPECT_NEAR(view.z, 0.3f, 1e-3f) << "starts on the near plane";
        // The target lies on the ray: its offset from the origin runs along it.
        const Vec3 toTarget = target - ray.origin;
        EXPECT_NEAR(glm::length(glm::cross(toTarget, ray.direction)), 0.f, 1e-3f);
        EXPECT_GT(glm::dot(toTarget, ray.direction), 0.f);
    }
}

// One world canvas, 200 x 100 units at 1 cm a unit (2 m x 1 m), posed in
// each case and aimed at through a world point.
TEST_F(WorldPointerTest, TheRayMeetsTheRectangleInItsOwnPlaneWhateverItsPose) {
    struct Case {
        const char* what;
        Vec3 position;
        Vec3 euler; // degrees
        float metresPerUnit;
        Vec3 aim; // world point whose pixel is pressed
        bool perspective;
        bool hit;
    };
    const Case cases[] = {
        {"centre", {0.f, 0.f, 0.f}, {}, 0.01f, {0.f, 0.f, 0.f}, true, true},
        {"on the right edge", {0.f, 0.f, 0.f}, {}, 0.01f, {1.f, 0.f, 0.f}, true, true},
        {"just right of it", {0.f, 0.f, 0.f}, {}, 0.01f, {1.02f, 0.f, 0.f}, true, false},
        {"just above the top", {0.f, 0.f, 0.f}, {}, 0.01f, {0.f, 0.52f, 0.f}, true, false},
        {"moved to the side", {1.5f, 2.f, 0.f}, {}, 0.01f, {2.4f, 2.4f, 0.f}, true, true},
        {"moved away from the point", {1.5f, 2.f, 0.f}, {}, 0.01f, {0.f, 0.f, 0.f}, true, false},
        // Turned 60 degrees about up, the rectangle is half as wide on screen.
        {"turned: inside its narrowed width",
         {0.f, 0.f, 0.f},
         {0.f, 60.f, 0.f},
         0.01f,
         {0.4f, 0.f, 0.f},
         true,
         true},
        {"turned: where the unturned one was",
         {0.f, 0.f, 0.f},
         {0.f, 60.f, 0.f},
         0.01f,
         {0.8f, 0.f, 0.f},
         true,
         false},
        // Rolled a quarter turn about the view, it stands 1 m wide and 2 m high.
        {"rolled: high up", {0.f, 0.f, 0.f}, {0.f, 0.f, 90.f}, 0.01f, {0.f, 0.9f, 0.f}, true, true},
        {"rolled: far right",
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 90.f},
         0.01f,
         {0.8f, 0.f, 0.f},
         true,
         false},
        {"scaled up twice", {0.f, 0.f, 0.f}, {}, 0.02f, {1.8f, 0.9f, 0.f}, true, true},
        {"scaled down by half", {0.f, 0.f, 0.f}, {}, 0.005f, {0.8f, 0.f, 0.f}, true, false},
        {"seen from its back",
         {0.f, 0.f, 0.f},
         {0.f, 180.f, 0.f},
         0.01f,
         {0.9f, 0.f, 0.f},
         true,
         true},
        {"edge on to the view",
         {0.f, 0.f, 0.f},
         {0.f, 90.f, 0.f},
         0.01f,
         {0.f, 0.f, 0.f},
         true,
         false},
        {"behind the camera", {0.f, 0.f, -20.f}, {}, 0.01f, {0.f, 0.f, 0.f}, true, false},
        // A corner behind the viewer: the rectangle is not drawn, so it is not
        // pressed either, though the ray crosses it ahead.
        {"reaching behind the camera",
         {0.f, 0.f, -9.f},
         {0.f, 80.f, 0.f},
         0.1f,
         {0.f, 0.f, 0.f},
         true,
         false},
        {"orthographic, inside",
         {2.f, -1.f, 5.f},
         {0.f, 30.f, 0.f},
         0.01f,
         {2.5f, -1.4f, 0.f},
         false,
         true},
        {"orthographic, outside",
         {2.f, -1.f, 5.f},
         {0.f, 30.f, 0.f},
         0.01f,
         {2.3f, -1.55f, 0.f},
         false,
         false},
    };
    Canvas& canvas = MakeWorldCanvas("Sign", Vec3(0.f), {200.f, 100.f});
    Button& button = FillWithButton(canvas, "Press");
    Transform& t = canvas.object().transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.SetPosition(c.position);
        t.SetRotation(math::FromEuler(c.euler));
        t.SetLocalScale(Vec3(c.metresPerUnit));
        const DrawnView d = c.perspective ? PerspectiveView() : OrthographicView();
        // The aimed point is on the plane z = 0 of the view's axes: pressed
        // through the pixel it is drawn at.
        EXPECT_EQ(HitAt(d, c.aim) == &button, c.hit);
        const float distance = HitWorldRect(*button.object().GetComponent<RectTransform>(), d,
                                            PointerRay(d, PixelOf(d, c.aim)));
        EXPECT_EQ(distance >= 0.f, c.hit) << "distance " << distance;
    }
}

TEST_F(WorldPointerTest, ScreenCanvasesAreOverWorldOnesAndTheNearestWorldCanvasIsOnTop) {
    const DrawnView d = PerspectiveView();
    // The near sign comes first in scene order and sorts lower: distance decides.
    Button& nearSign =
        FillWithButton(MakeWorldCanvas("Near", {0.f, 0.f, -2.f}, {200.f, 100.f}), "NearButton");
    Button& farSign = FillWithButton(
        MakeWorldCanvas("Far", {0.f, 0.f, 3.f}, {400.f, 200.f}, 0.01f, 5), "FarButton");
    EXPECT_EQ(HitAt(d, Vec3(0.f)), &nearSign);
    EXPECT_EQ(HitAt(d, {1.8f, 0.f, 3.f}), &farSign) << "beside the near sign, the far one shows";

    // A screen canvas, sorted below both, is drawn over the scene.
    auto& hud = engine.scene().CreateObject("Hud").AddComponent<Canvas>();
    hud.sortingOrder = -3;
    SceneObject& o = engine.scene().CreateObject("Menu", &hud.object().transform());
    const Vec2 centre = PixelOf(d, Vec3(0.f));
    test::AddRect(o, Vec2(0.f), Vec2(0.f), Vec2(0.f), {40.f, 40.f}, centre - Vec2(20.f));
    Button& menu = o.AddComponent<Button>();
    EXPECT_EQ(HitAt(d, Vec3(0.f)), &menu);
    o.SetActive(false);
    EXPECT_EQ(HitAt(d, Vec3(0.f)), &nearSign) << "an inactive screen button lets the press through";

    nearSign.object().SetActive(false);
    EXPECT_EQ(HitAt(d, Vec3(0.f)), &farSign) << "nor does an inactive world button take it";
    EXPECT_EQ(pointer.HitTest(engine.scene(), centre), nullptr)
        << "no view: world canvases are not hit";

    // A button lying on its panel is at the panel's distance: the later one,
    // drawn on top, wins.
    Canvas& board = MakeWorldCanvas("Board", {0.f, 0.f, -5.f}, {200.f, 100.f});
    Button& panel = FillWithButton(board, "Panel");
    SceneObject& c = engine.scene().CreateObject("Close", &panel.object().transform());
    test::AddRect(c, Vec2(0.f), Vec2(0.f), Vec2(0.f), {50.f, 50.f}, {0.f, 0.f});
    Button& close = c.AddComponent<Button>();
    EXPECT_EQ(HitAt(d, {-0.75f, -0.25f, -5.f}), &close);
    EXPECT_EQ(HitAt(d, {0.5f, 0.25f, -5.f}), &panel);
}

TEST_F(WorldPointerTest, WorldButtonsFollowTheRulesOfScreenButtons) {
    const DrawnView d = PerspectiveView();
    int clicks = 0, lockedClicks = 0;
    Button& sign =
        FillWithButton(MakeWorldCanvas("Sign", {-1.5f, 0.f, 0.f}, {200.f, 100.f}), "Buy", &clicks);
    Button& locked = FillWithButton(MakeWorldCanvas("Gate", {1.5f, 0.f, 0.f}, {200.f, 100.f}),
                                    "Open", &lockedClicks);
    locked.interactable = false;
    const Vec2 onSign = PixelOf(d, {-1.5f, 0.f, 0.f}), onGate = PixelOf(d, {1.5f, 0.f, 0.f});

    ASSERT_TRUE(pointer.Press(engine.scene(), onSign, &d));
    EXPECT_EQ(pointer.held(), &sign);
    const auto clicked = pointer.Release(engine.scene(), onSign + Vec2(5.f), &d);
    ASSERT_TRUE(clicked.has_value());
    EXPECT_TRUE(clicked->clicked());
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(pointer.Press(engine.scene(), onSign, &d));
    EXPECT_FALSE(pointer.Release(engine.scene(), onGate, &d).has_value())
        << "released over another button: no click";

    EXPECT_TRUE(pointer.Press(engine.scene(), onGate, &d))
        << "not interactable, it takes the press";
    const auto refused = pointer.Release(engine.scene(), onGate, &d);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->outcome, ClickOutcome::NotInteractable);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lockedClicks, 0);
}

TEST_F(WorldPointerTest, PressesAllocateNothingOnceWarm) {
    const DrawnView d = PerspectiveView();
    int clicks = 0;
    for (int i = 0; i < 8; ++i)
        FillWithButton(
            MakeWorldCanvas("Sign", {-1.f + 0.25f * float(i), 0.f, float(i)}, {200.f, 100.f}),
            "Buy", &clicks);
    const Vec2 pixel = PixelOf(d, Vec3(0.f));
    ASSERT_TRUE(pointer.Press(engine.scene(), pixel, &d)); // warms the button list
    ASSERT_TRUE(pointer.Release(engine.scene(), pixel, &d).has_value());
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 10; ++i) {
        pointer.Press(engine.scene(), pixel, &d);
        pointer.Release(engine.scene(), pixel, &d);
    }
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_EQ(clicks, 11);
}
