// Appear animations of enabled objects and the two billboards.

#include "GameWorld.h"

#include "game/pooling/CameraBillboard.h"
#include "game/pooling/EnableEffect.h"
#include "game/pooling/UIObjectBilboard.h"

#include "testing/AllocationCounter.h"

#include "platform/camera/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

using namespace game;
using game::testing::GameWorld;
using platform::Vec3;

namespace {

// Checks the enable effects and the two billboards by building objects in a fresh GameWorld,
// stepping it in 0.02 s frames and reading the transforms back. Effects are set up on a
// switched-off object through Effect(), and the test then switches it on, which starts the
// animation. Billboard tests share a tilted main camera: they place an object, run frames and
// compare its rotation or position with what the camera gives. Field values have to be in place
// before activation for effects, while a billboard needs at least one frame after each change
// before it is read.
struct Appear : ::testing::Test {
    GameWorld world;
    // An effect set up while its object is inactive, then enabled by activation.
    EnableEffect& Effect(platform::SceneObject& o, EnableEffectType type) {
        // Switching off first lets the type and the fields be set before anything plays. The
        // caller's SetActive(true) is the start signal, so it has to come after the last field.
        o.SetActive(false);
        auto& e = o.AddComponent<EnableEffect>();
        e.SomeEnum = type;
        return e;
    }
};

// The run is sampled on both sides of the 0.4 s duration: at 0.2 s the height lies between 0 and
// 3, and at 0.42 s, one frame past the end, the scale is exactly the target.
TEST_F(Appear, ShowGrowsFromNothingToItsScaleEachTimeItIsEnabled) {
    auto& house = world.Object("House");
    auto& e = Effect(house, EnableEffectType::Show);
    e.scale = Vec3(2.f, 3.f, 2.f);
    e.sceleDuration = 0.4f;
    house.SetActive(true);
    // No frame has run yet, so activation itself must put the scale to zero; otherwise the house
    // would be drawn once at full size before it grows.
    EXPECT_EQ(house.transform().localScale(), Vec3(0.f));
    world.Run(0.2f);
    EXPECT_GT(house.transform().localScale().y, 0.f);
    EXPECT_LT(house.transform().localScale().y, 3.f);
    world.Run(0.22f);
    EXPECT_EQ(house.transform().localScale(), Vec3(2.f, 3.f, 2.f));

    // Here the component is toggled, not the object, and without a frame in between. The finished
    // scale of (2, 3, 2) must drop to zero again at once.
    e.SetEnabled(false);
    e.SetEnabled(true);
    EXPECT_EQ(house.transform().localScale(), Vec3(0.f));
}

// The tool's scale of 1.5 is set before the effect exists, so the recorded start scale can be told
// from the default of 1. The samples fall at 0.1 s, within the 0.3 s shake, and at 0.7 s, well
// after it.
TEST_F(Appear, ShakeEndsOnTheScaleRecordedAtWakeUp) {
    auto& tool = world.Object("Tool");
    tool.transform().SetLocalScale(Vec3(1.5f));
    auto& e = Effect(tool, EnableEffectType::ShakleScale);
    e.shakeTime = 0.3f;
    e.shakeStranght = 0.5f;
    tool.SetActive(true);
    EXPECT_EQ(e.startScale, Vec3(1.5f));
    world.Run(0.1f);
    EXPECT_NE(tool.transform().localScale(), Vec3(1.5f));
    world.Run(0.6f);
    EXPECT_NEAR(glm::distance(tool.transform().localScale(), Vec3(1.5f)), 0.f, 1e-5f);
}

// Two plays of 0.4 s, each turning 90 degrees from the start. At 0.2 s the wheel is halfway, 45.
// At 0.5 s it is 0.1 s into the second play, a quarter of the way, 22.5. At 0.9 s both are over
// and it rests at 90, not at 180, because the plays do not add up.
TEST_F(Appear, RotateTurnsByTheAnglePerPlayLinearly) {
    auto& wheel = world.Object("Wheel");
    auto& e = Effect(wheel, EnableEffectType::Rotate);
    e.endValueRotate = Vec3(0.f, 90.f, 0.f);
    e.rotationDuration = 0.4f;
    e.amountRotate = 2;
    wheel.SetActive(true);
    world.Run(0.2f);
    EXPECT_NEAR(wheel.transform().localEulerAngles().y, 45.f, 0.5f) << "linear";
    world.Run(0.3f);
    EXPECT_NEAR(wheel.transform().localEulerAngles().y, 22.5f, 0.5f) << "the second play restarts";
    world.Run(0.4f);
    EXPECT_NEAR(wheel.transform().localEulerAngles().y, 90.f, 0.01f);
}

// The parts differ in height and scale (the wall at 0 with scale 1, the roof at 3 with scale 2),
// so a part sent to another's place or to a common scale would show.
TEST_F(Appear, ConstructorRaisesEachPartFromBelowBackToItsPlaceAndScale) {
    auto& building = world.Object("Building");
    auto& wall = world.Object("Wall", &building);
    auto& roof = world.Object("Roof", &building);
    wall.transform().SetPosition(Vec3(1.f, 0.f, 0.f));
    roof.transform().SetPosition(Vec3(1.f, 3.f, 0.f));
    roof.transform().SetLocalScale(Vec3(2.f));
    auto& e = Effect(building, EnableEffectType::Constructor);
    e.constructors = {wall.handle(), roof.handle()};
    building.SetActive(true);
    for (auto* part : {&wall, &roof}) {
        EXPECT_EQ(part->transform().localScale(), Vec3(0.f));
        // How far the part now lies below its own place: a roof put at y = -1 gives 3 - (-1) = 4.
        // The drop must be one of three whole numbers, which floats hold exactly, so == is enough
        // here.
        const float drop = (part == &wall ? 0.f : 3.f) - part->transform().position().y;
        EXPECT_TRUE(drop == 2.f || drop == 3.f || drop == 4.f) << drop;
    }
    // Checked with exact equality: after 36 frames the animations must have landed on the recorded
    // values, not merely come close to them.
    world.Run(0.72f);
    EXPECT_EQ(wall.transform().position(), Vec3(1.f, 0.f, 0.f));
    EXPECT_EQ(roof.transform().position(), Vec3(1.f, 3.f, 0.f));
    EXPECT_EQ(wall.transform().localScale(), Vec3(1.f));
    EXPECT_EQ(roof.transform().localScale(), Vec3(2.f));
}

// With an empty part list the building itself must not be treated as a part: no tween is running,
// and its scale stays 1 instead of being zeroed as the parts' scales are.
TEST_F(Appear, ConstructorWithNoPartsDoesNothing) {
    auto& building = world.Object("Building");
    building.transform().SetPosition(Vec3(4.f, 0.f, 0.f));
    auto& e = Effect(building, EnableEffectType::Constructor);
    building.SetActive(true);
    EXPECT_TRUE(e.constructors.empty());
    EXPECT_EQ(world.tweens->activeCount(), 0u);
    EXPECT_EQ(building.transform().position(), Vec3(4.f, 0.f, 0.f));
    EXPECT_EQ(building.transform().localScale(), Vec3(1.f));
}

// Members are initialised in the order they are declared, so the world must stay above the camera
// object, and that above the camera, since each initialiser uses the one before it.
struct Billboards : ::testing::Test {
    GameWorld world;
    platform::SceneObject& cameraObject = world.Object("Camera");
    platform::Camera& camera = [this]() -> platform::Camera& {
        auto& c = cameraObject.AddComponent<platform::Camera>();
        c.isMain = true;
        return c;
    }();
    void SetUp() override {
        // Pitch, yaw and roll are three different non-zero angles, so an axis that is wrongly
        // copied, dropped or swapped changes the result.
        cameraObject.transform().SetPosition(Vec3(0.f, 10.f, -10.f));
        cameraObject.transform().SetEulerAngles(Vec3(40.f, 30.f, 5.f));
    }
};

TEST_F(Billboards, WithEveryAxisItTakesTheCamerasRotationAndWithOnlyYJustTheYaw) {
    const struct {
        bool x, y, z;
        Vec3 expected;
    } cases[] = {{true, true, true, Vec3(40.f, 30.f, 5.f)},
                 {false, true, false, Vec3(0.f, 30.f, 0.f)},
                 {true, false, true, Vec3(40.f, 0.f, 5.f)}};
    for (const auto& c : cases) {
        auto& bar = world.Object("Bar");
        auto& b = bar.AddComponent<CameraBillboard>();
        b.BillboardX = c.x;
        b.BillboardY = c.y;
        b.BillboardZ = c.z;
        world.Frames(2);
        const Vec3 angles = bar.transform().eulerAngles();
        // Adding 180 before normalising avoids the jump at a full turn. If 0 is expected and
        // 359.99 is read, the sum 539.99 becomes 179.99, which is within 0.05 of 180; the plain
        // difference would be 359.99 and fail.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(platform::math::NormalizeAngle(angles[axis] - c.expected[axis] + 180.f),
                        180.f, 0.05f)
                << "axis " << axis << " flags " << c.x << c.y << c.z;
        // Euler angles are only one way to write a rotation, so the case with every axis on also
        // compares the whole rotations by the angle between them.
        if (c.x && c.y && c.z) {
            EXPECT_NEAR(platform::math::Angle(bar.transform().rotation(),
                                              cameraObject.transform().rotation()),
                        0.f, 0.05f);
        }
        // Removed at once, so the next case begins with a single new bar and no billboard left
        // over from this one.
        world.scene().DestroyImmediate(bar);
    }
}

TEST_F(Billboards, TheOffsetPushesItAlongTheViewFromItsStartPosition) {
    auto& tree = world.Object("Tree");
    tree.transform().SetPosition(Vec3(5.f, 0.f, 5.f));
    auto& bar = world.Object("Bar", &tree);
    bar.transform().SetLocalPosition(Vec3(0.f, 2.f, 0.f));
    bar.AddComponent<CameraBillboard>().OffsetToCamera = -1.5f;
    world.Frames(3); // every frame starts again from the start position
    // The tree is neither turned nor scaled, so the bar starts at (5, 2, 5) in the world. A
    // negative offset moves it against the camera's forward, towards the camera. Were the offset
    // added to the previous frame's result, three frames would give 4.5 units instead of 1.5.
    const Vec3 expected = Vec3(5.f, 2.f, 5.f) - cameraObject.transform().forward() * 1.5f;
    EXPECT_NEAR(glm::distance(bar.transform().position(), expected), 0.f, 1e-4f);
}

TEST_F(Billboards, OneUnseenInEveryGraphicStaysAsItIsAndTurnsInTheFrameOneShows) {
    // A bar of two images; each case hides both in its way, then shows the first.
    const struct {
        const char* name;
        // Called with false to hide an image and with true to show it. Alpha 0.5 counts as shown,
        // so the billboard must ask whether a graphic can be seen at all, not whether it is
        // opaque.
        std::function<void(platform::Image&, bool)> setSeen;
    } cases[] = {
        {"faded", [](platform::Image& i, bool seen) { i.SetAlpha(seen ? 0.5f : 0.f); }},
        {"disabled", [](platform::Image& i, bool seen) { i.SetEnabled(seen); }},
        {"inactive", [](platform::Image& i, bool seen) { i.object().SetActive(seen); }},
    };
    for (const auto& c : cases) {
        auto& bar = world.Object("Bar");
        auto& front = world.Object("Front", &bar).AddComponent<platform::Image>();
        auto& back = world.Object("Back", &bar).AddComponent<platform::Image>();
        bar.AddComponent<CameraBillboard>();
        c.setSeen(front, false);
        c.setSeen(back, false);
        world.Frames(3);
        // Exact equality with the identity: in three frames the unseen bar must not have turned
        // even once, its first frame included.
        EXPECT_EQ(bar.transform().rotation(), platform::math::Identity()) << c.name;
        // The second image stays hidden, so one seen graphic is enough, and a single frame must do
        // both the noticing and the turning.
        c.setSeen(front, true);
        world.Frames(1);
        EXPECT_NEAR(
            platform::math::Angle(bar.transform().rotation(), cameraObject.transform().rotation()),
            0.f, 0.05f)
            << c.name;
        world.scene().DestroyImmediate(bar);
    }
}

TEST_F(Billboards, AnUnseenOneSleepsAndAFadeInWakesItToTurnInTheSameFrame) {
    auto& bar = world.Object("Bar");
    auto& image = world.Object("Fill", &bar).AddComponent<platform::Image>();
    auto& billboard = bar.AddComponent<CameraBillboard>();
    image.SetAlpha(0.f);
    world.Frames(2);
    EXPECT_TRUE(billboard.isSleeping());
    // The camera turns while the billboard sleeps. After waking, the bar must therefore match this
    // new pose and not one remembered from before.
    cameraObject.transform().SetEulerAngles(Vec3(10.f, -60.f, 0.f));
    world.Frames(2);
    EXPECT_EQ(bar.transform().rotation(), platform::math::Identity()) << "unseen, it stays";

    // A fade tween raises the alpha before the late phase of the frame.
    world.tweens->Fade(image, 1.f, 1.f);
    // One frame is only the beginning of the one-second fade, so a barely visible graphic must
    // already wake the billboard.
    world.Frames(1);
    EXPECT_FALSE(billboard.isSleeping());
    EXPECT_NEAR(
        platform::math::Angle(bar.transform().rotation(), cameraObject.transform().rotation()), 0.f,
        0.05f);
}

TEST_F(Billboards, OneOnAHouseNotYetBuiltIsReadyFromTheLoadAndShowingItAllocatesNothing) {
    // Objects made between BeginLoad and EndLoad count as loaded together. The house is switched
    // off within that span, so its bar goes through the load without having been shown.
    world.scene().BeginLoad();
    auto& house = world.Object("House");
    house.SetActive(false);
    auto& bar = world.Object("Bar", &house);
    auto& fill = world.Object("Fill", &bar).AddComponent<platform::Image>();
    auto& billboard = bar.AddComponent<CameraBillboard>();
    // Another house shown first: the engine's own lists reach their size on it.
    auto& shed = world.Object("Shed");
    shed.SetActive(false);
    world.Object("Window", &shed).AddComponent<platform::Image>();
    world.Object("Door", &shed).AddComponent<platform::Image>();
    world.scene().EndLoad();
    shed.SetActive(true);
    world.Frames(2);

    // Only the activation and one frame lie between the two counts. Object creation and the
    // warm-up on the shed must stay above this line, or their allocations would be counted too.
    const std::uint64_t before = bench::AllocationCount();
    house.SetActive(true);
    world.Frames(1);
    EXPECT_EQ(bench::AllocationCount() - before, 0u) << "its start and first turn";
    EXPECT_NEAR(
        platform::math::Angle(bar.transform().rotation(), cameraObject.transform().rotation()), 0.f,
        0.05f);
    fill.SetAlpha(0.f);
    world.Frames(1);
    EXPECT_TRUE(billboard.isSleeping()) << "its graphic, gathered at load, is hidden";
    fill.SetAlpha(1.f);
    world.Frames(1);
    EXPECT_FALSE(billboard.isSleeping()) << "and wakes it when shown";
}

// A bar without any graphic turns as usual, as the other tests here show. That it sleeps now
// proves that the late image was counted, though it was created after EndLoad.
TEST_F(Billboards, AGraphicAddedAfterTheLoadButBeforeTheStartIsOneOfItsGraphics) {
    world.scene().BeginLoad();
    auto& bar = world.Object("Bar");
    bar.SetActive(false);
    auto& billboard = bar.AddComponent<CameraBillboard>();
    world.scene().EndLoad();
    auto& late = world.Object("Late", &bar).AddComponent<platform::Image>();
    late.SetAlpha(0.f);
    bar.SetActive(true);
    world.Frames(2);
    EXPECT_TRUE(billboard.isSleeping()) << "its one graphic is hidden";
    late.SetAlpha(1.f);
    world.Frames(1);
    EXPECT_FALSE(billboard.isSleeping());
}

TEST_F(Billboards, ItFollowsTheCameraWhenTheCameraOrItsParentMoves) {
    auto& rig = world.Object("Rig");
    cameraObject.transform().SetParent(&rig.transform(), true);
    auto& bar = world.Object("Bar");
    bar.AddComponent<CameraBillboard>();
    world.Frames(2);
    // The angle between the two world rotations, zero when the bar faces as the camera does. It is
    // computed anew at each call, so it can be used after every change.
    auto facing = [&] {
        return platform::math::Angle(bar.transform().rotation(),
                                     cameraObject.transform().rotation());
    };
    EXPECT_NEAR(facing(), 0.f, 0.05f);
    cameraObject.transform().SetLocalEulerAngles(Vec3(10.f, -70.f, 0.f));
    world.Frames(1);
    EXPECT_NEAR(facing(), 0.f, 0.05f) << "the camera turned";
    // Only the rig changes here; the camera's local rotation keeps its values. A billboard that
    // watched the local values alone would miss this turn.
    rig.transform().SetEulerAngles(Vec3(0.f, 120.f, 0.f));
    world.Frames(1);
    EXPECT_NEAR(facing(), 0.f, 0.05f) << "the camera's parent turned";
}

TEST_F(Billboards, WithoutAnOffsetItKeepsItsStartPositionExactly) {
    // Under a turned, scaled parent, where a move by zero through the world
    // would leave rounding in the local position.
    auto& tree = world.Object("Tree");
    tree.transform().SetPosition(Vec3(5.3f, 0.7f, -2.9f));
    tree.transform().SetEulerAngles(Vec3(13.f, 71.f, -8.f));
    tree.transform().SetLocalScale(Vec3(0.01f, 0.03f, 0.01f));
    auto& bar = world.Object("Bar", &tree);
    const Vec3 start(0.1f, 3.4f, -0.3f);
    bar.transform().SetLocalPosition(start);
    bar.AddComponent<CameraBillboard>();
    world.Frames(3);
    const Vec3 now = bar.transform().localPosition();
    // Compares the bytes of the three floats, so a change in the last bit fails where a tolerance
    // would hide it.
    EXPECT_EQ(std::memcmp(&now, &start, sizeof(Vec3)), 0) << now.x << " " << now.y << " " << now.z;
}

TEST_F(Billboards, AScreenLabelSitsOnTheTargetsScreenPoint) {
    auto& tree = world.Object("Tree");
    tree.transform().SetPosition(Vec3(2.f, 1.f, 4.f));
    auto& label = world.Object("Label");
    // The z of 7 is there to show that only x and y are overwritten; it must come through the
    // frame unchanged.
    label.transform().SetPosition(Vec3(0.f, 0.f, 7.f));
    label.AddComponent<UIObjectBilboard>().target = tree.handle();
    world.Frames(1);
    const Vec3 screen = camera.WorldToScreenPoint(tree.transform().position());
    EXPECT_NEAR(label.transform().position().x, screen.x, 1e-3f);
    EXPECT_NEAR(label.transform().position().y, screen.y, 1e-3f);
    EXPECT_EQ(label.transform().position().z, 7.f);
}

TEST_F(Billboards, AScreenPanelKeptInsideAnAreaIsMovedTheLeastThatBringsItIn) {
    // The area: 140..940 x 660..1260 pixels, round the screen's middle; the panel
    // 200 x 100, its pivot at its bottom middle, as a purchase panel over its zone.
    auto& area = world.Object("Area");
    // The rectangle lies evenly round this point: 540 - 400 = 140 and 540 + 400 = 940 across, 960
    // - 300 = 660 and 960 + 300 = 1260 upwards.
    area.transform().SetPosition(Vec3(540.f, 960.f, 0.f));
    area.AddComponent<platform::RectTransform>().sizeDelta = platform::Vec2(800.f, 600.f);
    auto& tree = world.Object("Tree");
    auto& panel = world.Object("Panel");
    auto& rect = panel.AddComponent<platform::RectTransform>();
    rect.sizeDelta = platform::Vec2(200.f, 100.f);
    // With this pivot a panel at (x, y) covers x - 100 to x + 100 and y to y + 100. It therefore
    // fits without a move for x from 240 to 840 and y from 660 to 1160.
    rect.pivot = platform::Vec2(0.5f, 0.f);
    auto& follow = panel.AddComponent<UIObjectBilboard>();
    follow.target = tree.handle();
    follow.keepInside =
        area.GetComponent<platform::RectTransform>()->handleAs<platform::RectTransform>();
    struct Case {
        const char* what;
        Vec3 world;
    };
    for (const Case& c : {Case{"far to the left", Vec3(-80.f, 0.f, 10.f)},
                          Case{"far up and right", Vec3(60.f, 40.f, 30.f)},
                          Case{"behind the far edge", Vec3(0.f, 0.f, 500.f)}}) {
        tree.transform().SetPosition(c.world);
        world.Frames(1);
        // The whole rectangle is checked, not the pivot: a pivot inside the area could still leave
        // half of the panel outside it.
        const platform::Rect r = rect.worldRect();
        EXPECT_GE(r.min.x, 140.f - 1e-3f) << c.what;
        EXPECT_GE(r.min.y, 660.f - 1e-3f) << c.what;
        EXPECT_LE(r.max().x, 940.f + 1e-3f) << c.what;
        EXPECT_LE(r.max().y, 1260.f + 1e-3f) << c.what;
    }
    // Where it fits it stays on the target's screen point: straight ahead of the camera.
    const platform::Transform& eye = cameraObject.transform();
    // A point 15 units along the view lands on the middle of the screen, (540, 960), where the
    // panel covers 440..640 by 960..1060 and needs no move.
    tree.transform().SetPosition(eye.position() + eye.rotation() * Vec3(0.f, 0.f, 15.f));
    world.Frames(1);
    const Vec3 screen = camera.WorldToScreenPoint(tree.transform().position());
    // Guards the two checks below: they mean something only where the panel fits unmoved. The
    // limits lie at least 40 pixels within the range that fits, so a changed camera or screen
    // stops the test here with a clear message.
    ASSERT_TRUE(screen.x > 300.f && screen.x < 780.f && screen.y > 700.f && screen.y < 1100.f)
        << "the point lies well inside: " << screen.x << ", " << screen.y;
    EXPECT_NEAR(panel.transform().position().x, screen.x, 1e-3f);
    EXPECT_NEAR(panel.transform().position().y, screen.y, 1e-3f);
}

} // namespace
