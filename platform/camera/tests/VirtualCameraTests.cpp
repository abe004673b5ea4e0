/*
 * Runs whole engine frames to check which virtual camera the main camera shows, where it ends up
 * and how it blends on a switch. The fixture puts a Camera and a CameraBrain on one object and
 * sets the blend time to 0, so a switch is complete after one frame; the blending tests set their
 * own time. A typical test changes priorities, targets or liveness, calls RunFrame, and then reads
 * the main camera's transform, which the brain wrote late in that frame.
 */
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// With a blend time of 0.5 s, one frame moves a blend on by 0.2 and five frames complete it.
constexpr float kDt = 0.1f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Runs a function in its Update or LateUpdate, like gameplay code moving a target.
class Mover : public Component {
public:
    void Update() override {
        // Calling an empty std::function throws, so an unset callback is skipped. A test can also
        // clear one with nullptr part-way through.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate(*this);
    }
    std::function<void(Mover&)> onUpdate, onLateUpdate;
};

// The service is added before the brain, whose Awake asserts that it exists.
class VirtualCameraTest : public ::testing::Test {
protected:
    VirtualCameraTest() {
        engine.AddService<CameraService>();
        auto& object = engine.scene().CreateObject("Main Camera");
        main = &object.AddComponent<Camera>();
        main->isMain = true;
        brain = &object.AddComponent<CameraBrain>();
        brain->blendTime = 0.f;
    }
    VirtualCamera& MakeVirtual(const char* name, int priority, Vec3 position) {
        auto& object = engine.scene().CreateObject(name);
        object.transform().SetPosition(position);
        auto& v = object.AddComponent<VirtualCamera>();
        // Set after the component is added, which is early enough because priorities are read when
        // the current camera is asked for. Among equals, the order of creation decides.
        v.priority = priority;
        return v;
    }
    Vec3 MainPosition() const { return main->transform().position(); }

    Engine engine;
    Camera* main = nullptr;
    CameraBrain* brain = nullptr;
};

} // namespace

TEST_F(VirtualCameraTest, TheMainCameraTakesThePoseOfTheHighestPriority) {
    VirtualCamera& player = MakeVirtual("Player Cam", 1, {0, 10, -10});
    VirtualCamera& car = MakeVirtual("Car Cam", 0, {50, 10, -10});
    VirtualCamera& helper = MakeVirtual("Helper Cam", 0, {-50, 20, 0});
    helper.transform().SetEulerAngles({60, 0, 0});
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {0, 10, -10});
    EXPECT_TRUE(player.isCurrent());
    EXPECT_EQ(brain->activeVirtualCamera().get(), &player);

    // What choosing a camera type does: the chosen one gets 1, the others 0.
    const auto choose = [&](VirtualCamera& chosen) {
        for (VirtualCamera* v : {&player, &car, &helper})
            v->priority = v == &chosen ? 1 : 0;
    };
    choose(helper);
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {-50, 20, 0});
    EXPECT_LT(math::Angle(main->transform().rotation(), helper.transform().rotation()), 1e-2f);
    choose(car);
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {50, 10, -10});
    EXPECT_FALSE(player.isCurrent());

    // The current one switched off or removed: the next highest takes over.
    car.object().SetActive(false);
    // The player is at 0 here after the last choice, so 5 puts the helper clearly first instead of
    // leaving it to a tie.
    helper.priority = 5;
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {-50, 20, 0});
    engine.scene().Destroy(helper.object());
    engine.RunFrame(kDt); // removed at the end of this frame
    engine.RunFrame(kDt);
    // With the car switched off and the helper gone, the player's camera is the one left, and
    // priority 0 is enough.
    ExpectNear(MainPosition(), {0, 10, -10});
}

TEST_F(VirtualCameraTest, EqualPrioritiesGoToTheOneThatBecameLiveLast) {
    VirtualCamera& a = MakeVirtual("A", 3, {1, 0, 0});
    VirtualCamera& b = MakeVirtual("B", 3, {2, 0, 0});
    // Made last, so it has the newest activation, yet it loses because priority is compared first.
    MakeVirtual("Low", 2, {9, 0, 0});
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {2, 0, 0});
    a.SetEnabled(false);
    a.SetEnabled(true); // live again, now the latest
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {1, 0, 0});
    // The other camera is the more recent one by now, so b wins by priority alone.
    b.priority = 4; // a priority change alone is enough
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {2, 0, 0});
}

TEST_F(VirtualCameraTest, FollowsAndLooksAtTargetsWithOffsetsAsTheyMoveThisFrame) {
    auto& player = engine.scene().CreateObject("Player");
    auto& mover = player.AddComponent<Mover>();
    mover.onUpdate = [](Mover& m) { m.transform().Translate({1, 0, 0}); };
    // Its own position is far from the target, so a pose that ignored follow would be noticed at
    // once.
    VirtualCamera& cam = MakeVirtual("Player Cam", 1, {100, 100, 100});
    cam.follow = player.handle();
    cam.followOffset = {0, 8, -6};
    cam.lookAt = player.handle();
    cam.lookAtOffset = {0, 1, 0};

    for (int frame = 1; frame <= 3; ++frame) {
        engine.RunFrame(kDt);
        // The target moves 1 m in Update before the brain runs, so after frame n it stands at x =
        // n. A camera lagging one frame behind would be 1 m off.
        const Vec3 target{static_cast<float>(frame), 0, 0};
        ExpectNear(MainPosition(), target + Vec3(0, 8, -6));
        // The direction starts at the followed position: from (0, 8, -6) to (0, 1, 0) relative to
        // the target, which is (0, -7, 6) before normalising.
        const Vec3 toward = glm::normalize(target + Vec3(0, 1, 0) - MainPosition());
        ExpectNear(main->transform().forward(), toward);
        EXPECT_GT(main->transform().up().y, 0.f); // upright
    }

    // A move made in another late-frame callback is seen too: the brain runs last.
    mover.onUpdate = nullptr;
    mover.onLateUpdate = [](Mover& m) { m.transform().SetPosition({-20, 0, 0}); };
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {-20, 8, -6});
}

TEST_F(VirtualCameraTest, WithoutTargetsItUsesItsOwnPoseAndSurvivesTheirRemoval) {
    VirtualCamera& cam = MakeVirtual("Cam", 1, {4, 5, 6});
    cam.transform().SetEulerAngles({30, 45, 0});
    auto& target = engine.scene().CreateObject("Car");
    target.transform().SetPosition({10, 0, 0});
    cam.follow = target.handle();
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {10, 0, 0});
    // Following moves the camera but does not turn it: without a look-at target the rotation is
    // still its own.
    EXPECT_LT(math::Angle(main->transform().rotation(), cam.transform().rotation()), 1e-2f);

    engine.scene().DestroyImmediate(target);
    engine.RunFrame(kDt);
    // The handle to the destroyed object now yields null, so the pose falls back to the camera's
    // own position.
    ExpectNear(MainPosition(), {4, 5, 6});

    // A look-at target at the camera's own position gives no direction.
    auto& here = engine.scene().CreateObject("Here");
    here.transform().SetPosition({4, 5, 6});
    cam.lookAt = here.handle();
    engine.RunFrame(kDt);
    EXPECT_LT(math::Angle(main->transform().rotation(), cam.transform().rotation()), 1e-2f);
}

TEST_F(VirtualCameraTest, WithNoLiveVirtualCameraTheCameraStaysPut) {
    // No virtual camera exists yet, so the brain must return before it writes to the transform.
    main->transform().SetPosition({7, 7, 7});
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {7, 7, 7});
    VirtualCamera& cam = MakeVirtual("Cam", 0, {1, 1, 1});
    engine.RunFrame(kDt);
    cam.SetEnabled(false);
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {1, 1, 1});
    // The brain also lets go of the camera it showed, while the transform keeps its last pose.
    EXPECT_FALSE(brain->activeVirtualCamera());
}

TEST_F(VirtualCameraTest, ASwitchBlendsOverTheBlendTimeAndTheFirstCameraCuts) {
    brain->blendTime = 0.5f;
    VirtualCamera& a = MakeVirtual("A", 1, {0, 0, 0});
    VirtualCamera& b = MakeVirtual("B", 0, {10, 0, 0});
    // This frame makes A the first camera shown. Without it, B would be the first and would cut
    // instead of blending.
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {0, 0, 0}); // a cut: nothing was shown before
    EXPECT_FALSE(brain->isBlending());

    b.priority = 2;
    // Eased in and out: t * t * (3 - 2t) of the way after t of the blend time.
    for (float t : {0.2f, 0.4f, 0.6f, 0.8f}) {
        engine.RunFrame(kDt);
        EXPECT_TRUE(brain->isBlending());
        // At t = 0.2 the eased share is 0.04 * 2.6 = 0.104, so x is 1.04 and not the 2 of a linear
        // blend.
        EXPECT_NEAR(MainPosition().x, 10.f * t * t * (3 - 2 * t), 1e-3f) << t;
    }
    // The fifth frame brings t to 1: the pose is exactly B's and the blend is over.
    engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {10, 0, 0});
    EXPECT_FALSE(brain->isBlending());

    // Switching back half-way starts from where the camera is, without a jump.
    a.priority = 3;
    engine.RunFrame(kDt);
    // Two frames back towards A give t = 0.4 and an eased share of 0.352, so x is about 6.48 when
    // the next switch comes.
    engine.RunFrame(kDt);
    const float midway = MainPosition().x;
    a.priority = 0;
    engine.RunFrame(kDt);
    // The new blend covers the rest of the way from 6.48 to 10, and its first frame adds 0.104 of
    // that, giving about 6.85. Starting again from A's position would have dropped x to about 1.
    EXPECT_GT(MainPosition().x, midway - 1e-3f);
    EXPECT_LT(MainPosition().x, 10.f);
}

TEST_F(VirtualCameraTest, ABlendFollowsGameTimeUnlessToldOtherwise) {
    brain->blendTime = 0.5f;
    MakeVirtual("A", 1, {0, 0, 0});
    VirtualCamera& b = MakeVirtual("B", 0, {10, 0, 0});
    engine.RunFrame(kDt);
    engine.mutableTime().timeScale = 0.f; // paused
    b.priority = 2;
    engine.RunFrame(kDt);
    engine.RunFrame(kDt);
    // The switch has been noticed, but scaled time adds nothing to the elapsed time, so the blend
    // holds at its starting pose.
    EXPECT_NEAR(MainPosition().x, 0.f, 1e-4f);
    // The brain reads this flag in each frame of a blend, so the waiting blend carries on in real
    // time and needs five frames of 0.1 s to finish.
    brain->unscaledTime = true;
    for (int i = 0; i < 5; ++i)
        engine.RunFrame(kDt);
    ExpectNear(MainPosition(), {10, 0, 0});
}
