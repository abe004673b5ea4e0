// Map arrows: shown exactly while assigned, shrunk inside the band and grown
// outside it, clamped, mirrored behind the camera; handed out by the activator.

#include "PointerWorld.h"

#include "game/pointers/MapArrowPointer.h"
#include "game/pointers/PointerActivator.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using namespace game::testing;
using platform::Vec2;
using platform::Vec3;

namespace {

// The main camera is orthographic here, 1080 x 1920 pixels over 1080 x 1920
// metres, so a target's screen point is exact: x + 540, y + 960 (the camera
// looks along +Z from z = -10). The interface camera maps a screen point back
// to (x - 540, y - 960) at its depth.
struct MapArrows : PointerWorld {
    platform::Camera* ui = nullptr;
    platform::SceneObject* holder = nullptr;

    MapArrows() {
        camera->projection = platform::Projection::Orthographic;
        // The size is half the view height, so 960 spans 1920 metres over 1920 pixels, one pixel a
        // metre. The expected positions below rest on this.
        camera->orthographicSize = 960.f;
        auto& uiEye = world.Object("UiCamera");
        ui = &uiEye.AddComponent<platform::Camera>();
        ui->projection = platform::Projection::Orthographic;
        ui->orthographicSize = 960.f;
        holder = &world.Object("Arrows");
    }

    MapArrowPointer& Arrow(const char* name, float border = kBorder) {
        auto& o = world.Object(name, holder);
        // Switched off while it is built, so the arrow wakes only once its image, border and
        // camera are set. pointerRectTransform is left empty on purpose: the arrow finds it on
        // waking.
        o.SetActive(false);
        o.AddComponent<platform::RectTransform>();
        auto& image = o.AddComponent<platform::Image>();
        auto& arrow = o.AddComponent<MapArrowPointer>();
        arrow.image = platform::MakeHandle(&image);
        arrow.borderSize = border;
        arrow.uiCamera = platform::MakeHandle(ui);
        o.SetActive(true);
        return arrow;
    }

    // World position; with the interface camera's scale, x and y are also pixels from the centre
    // of the screen.
    static Vec3 At(const MapArrowPointer& arrow) { return arrow.arrowTransform().position(); }
    // Reads x alone, since the tests set the same scale on all three axes.
    static float Scale(const MapArrowPointer& arrow) {
        return arrow.arrowTransform().localScale().x;
    }
};

TEST_F(MapArrows, TheImageShowsExactlyWhileTheArrowHasATarget) {
    MapArrowPointer& arrow = Arrow("Arrow");
    EXPECT_TRUE(arrow.pointerRectTransform) << "taken from its object when it wakes";
    EXPECT_TRUE(arrow.IsPointActivate());
    world.Frames(1);
    EXPECT_FALSE(arrow.image->enabled());

    auto& car = Target("Car", Vec3(100.f, 0.f, 0.f));
    arrow.SetTarget(car.handle(), "car-wood");
    EXPECT_FALSE(arrow.IsPointActivate());
    EXPECT_EQ(arrow.image->picture, "car-wood");
    world.Frames(1);
    EXPECT_TRUE(arrow.image->enabled());

    // SetTarget is not called again here: the arrow has to become free because its handle to the
    // car reads as gone. The second frame gives it an update after the car has been removed.
    world.scene().Destroy(car);
    world.Frames(2);
    EXPECT_TRUE(arrow.IsPointActivate()) << "a gone target frees the arrow";
    EXPECT_FALSE(arrow.image->enabled());
}

// Each case starts at the scale opposite to the one it should end at, so a tween that never ran
// would fail the last scale check.
TEST_F(MapArrows, TheFirstFramePlaysOneScaleTweenDownInViewAndUpOutOfViewAndThenNoMore) {
    struct Case {
        const char* name;
        Vec3 target;
        float startScale, endScale;
    };
    for (const Case& c : {Case{"in view", {100.f, 100.f, 0.f}, 1.f, 0.f},
                          Case{"out of view", {2000.f, 0.f, 0.f}, 0.f, 1.f}}) {
        MapArrowPointer& arrow = Arrow(c.name);
        arrow.arrowTransform().SetLocalScale(Vec3(c.startScale));
        arrow.SetTarget(Target(c.name, c.target).handle(), "pic");
        // SetTarget presets isEnable to the opposite of what the first frame will find, so that
        // frame sees a change and starts the tween. In view it goes from true to false, out of
        // view from false to true.
        EXPECT_EQ(arrow.isEnable, c.endScale == 0.f) << c.name << ": primed to the inside test";
        world.Frames(1);
        EXPECT_EQ(arrow.isEnable, c.endScale == 1.f) << c.name;
        world.Frames(1);
        // Counted after a second frame in the same state, when a tween added every frame would
        // make it two.
        EXPECT_EQ(world.tweens->activeCount(), 1u) << c.name << ": one tween, not one a frame";
        world.Run(0.5f);
        EXPECT_EQ(Scale(arrow), c.endScale) << c.name;
        EXPECT_EQ(world.tweens->activeCount(), 0u) << c.name;
        // Both cases share one world, so this arrow is released before the next case counts
        // tweens.
        arrow.SetTarget({}, {});
    }
}

TEST_F(MapArrows, ATargetOnTheBandsInnerLineCountsAsOutsideAndShowsTheArrow) {
    // A border of 67.5 pixels: x = -472.5 lands exactly on it.
    struct Case {
        float x;
        bool outside;
    };
    // -472.5 + 540 is 67.5, the border itself, and counts as outside; -472 gives 68 and is inside.
    // The halves are exact in binary floating point, so the first case really lands on the line.
    for (const Case& c : {Case{-472.5f, true}, Case{-472.f, false}}) {
        MapArrowPointer& arrow = Arrow("Arrow", 67.5f);
        arrow.SetTarget(Target("Car", Vec3(c.x, 0.f, 0.f)).handle(), "pic");
        world.Frames(1);
        EXPECT_EQ(arrow.isEnable, c.outside) << c.x;
        // Clamping 67.5 to a border of 67.5 changes nothing, so the position cannot tell the two
        // cases apart; only isEnable can.
        EXPECT_NEAR(At(arrow).x, c.x, 1e-3f) << c.x << ": on the band line either way";
        arrow.SetTarget({}, {});
    }
}

TEST_F(MapArrows, InsideTheArrowSitsOnTheTargetsPointOutsideItIsClampedIntoTheBand) {
    MapArrowPointer& arrow = Arrow("Arrow");
    auto& car = Target("Car", Vec3(200.f, -300.f, 5.f));
    arrow.SetTarget(car.handle(), "pic");
    world.Frames(1);
    EXPECT_NEAR(At(arrow).x, 200.f, 1e-3f);
    EXPECT_NEAR(At(arrow).y, -300.f, 1e-3f);
    EXPECT_EQ(arrow.arrowTransform().localPosition().z, 0.f) << "the depth is dropped";

    car.transform().SetPosition(Vec3(5000.f, 5000.f, 5.f));
    world.Frames(1);
    // The target's screen point is (5540, 5960), past the right and top edges. It is clamped to
    // 1080 and 1920 less the border, and taking off 540 and 960 gives these two values.
    EXPECT_NEAR(At(arrow).x, 540.f - kBorder, 1e-3f);
    EXPECT_NEAR(At(arrow).y, 960.f - kBorder, 1e-3f);
    EXPECT_EQ(arrow.arrowTransform().localPosition().z, 0.f);
}

TEST_F(MapArrows, ATargetBehindTheCameraMirrorsTheArrow) {
    MapArrowPointer& arrow = Arrow("Arrow");
    // Depth -10: behind the camera, and right of the screen.
    arrow.SetTarget(Target("Car", Vec3(1000.f, 200.f, -20.f)).handle(), "pic");
    world.Frames(1);
    EXPECT_TRUE(arrow.isEnable);
    // From the centre of the screen the target is at (1000, 200), which mirrors to (-1000, -200).
    // The x is past the left edge and is clamped to the band, while the y is inside it and stays.
    EXPECT_NEAR(At(arrow).x, -(540.f - kBorder), 1e-3f);
    EXPECT_NEAR(At(arrow).y, -200.f, 1e-3f);
    EXPECT_EQ(At(arrow).z, 0.f);
}

TEST_F(MapArrows, TheArrowTurnsToItsTargetInZeroTo360Degrees) {
    MapArrowPointer& arrow = Arrow("Arrow");
    auto& car = Target("Car", Vec3(-100.f, -100.f, 0.f));
    arrow.SetTarget(car.handle(), "pic");
    world.Frames(1);
    // Turning the x axis by the rotation and measuring the result checks the heading itself,
    // whichever Euler angles describe it.
    const Vec3 forward = arrow.arrowTransform().localRotation() * Vec3(1.f, 0.f, 0.f);
    // atan2 answers between -180 and 180 degrees, so a turn of 225 is compared as -135.
    EXPECT_NEAR(std::atan2(forward.y, forward.x), glm::radians(225.f - 360.f), 1e-4f);
    // Straight above the camera's x and y, so the direction is (0, 1) and the turn 90 degrees.
    car.transform().SetPosition(Vec3(0.f, 50.f, 0.f));
    world.Frames(1);
    EXPECT_NEAR(arrow.arrowTransform().localEulerAngles().z, 90.f, 1e-3f);
}

TEST_F(MapArrows, TheActivatorHandsOutFreeArrowsInListOrderAndNothingWhenAllAreTaken) {
    MapArrowPointer& first = Arrow("First");
    MapArrowPointer& second = Arrow("Second");
    auto& o = world.Object("Activator");
    auto& activator = o.AddComponent<PointerActivator>();
    activator.arrowPointers = {first.handleAs<MapArrowPointer>(),
                               second.handleAs<MapArrowPointer>()};
    // Only CarPointer_Stone gets a picture; Container_Wheat is left without one for the error
    // check below.
    activator.pointerConfigurations = {{"car-stone", PointerType::CarPointer_Stone}};
    auto& car = Target("Car", Vec3(0.f));

    EXPECT_EQ(activator.SetPointer(PointerType::CarPointer_Stone, car), &first);
    EXPECT_EQ(first.image->picture, "car-stone");
    EXPECT_EQ(first.pointerType(), PointerType::CarPointer_Stone);
    EXPECT_EQ(activator.SetPointer(PointerType::CarPointer_Stone, car), &second);
    EXPECT_EQ(activator.SetPointer(PointerType::CarPointer_Stone, car), nullptr) << "all taken";

    first.SetTarget({}, {});
    EXPECT_FALSE(first.pointerType()) << "free again";
    {
        platform::LogCapture capture(world.engine->log());
        // The first arrow is free at this point, so nullptr can only come from the missing picture
        // and not from a lack of arrows.
        EXPECT_EQ(activator.SetPointer(PointerType::Container_Wheat, car), nullptr);
        EXPECT_TRUE(capture.ContainsError("no picture is configured for Container_Wheat"));
    }
    EXPECT_TRUE(first.IsPointActivate()) << "an unconfigured type takes no arrow";
    // The second arrow is still taken, so this also shows that the failed request left the first
    // one usable.
    EXPECT_EQ(activator.SetPointer(PointerType::CarPointer_Stone, car), &first);
}

} // namespace
