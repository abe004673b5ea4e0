// The front wheels: the steering angle from the heading and the stick, its
// bounds, the smoothing, and who steers (a driven car, not a parked one).

#include "CarWorld.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;
using platform::Vec2;

namespace {

// Yaw in the car's own frame, so the car's heading does not enter. Straight ahead is 0 and +X is
// positive: a wheel pointing along (0.5, 0, 0.866) gives 30 degrees.
float WheelYaw(const platform::Transform& wheel) {
    const platform::Vec3 f = wheel.localRotation() * platform::math::Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

struct AngleCase {
    const char* name;
    Vec2 heading; // (forward.x, forward.z)
    Vec2 stick;
    float speed, tilt;
    float expected; // degrees; positive steers towards +X of the car
};

TEST(WheelAngle, TheTargetIsTheGainTimesTheAngleToTheStickWithinTheTilt) {
    // Expected is speed times the signed angle from heading to stick, held within the tilt. Half
    // gain: a stick 30 degrees right times 0.5 gives 15. Large gain: about 5.7 degrees left times
    // 100 is far past the limit, so -25.
    const AngleCase cases[] = {
        {"stick ahead", {0.f, 1.f}, {0.f, 1.f}, 1.f, 30.f, 0.f},
        {"stick a little right", {0.f, 1.f}, {0.2588f, 0.9659f}, 1.f, 30.f, 15.f},
        {"stick a little left", {0.f, 1.f}, {-0.2588f, 0.9659f}, 1.f, 30.f, -15.f},
        {"right, clamped", {0.f, 1.f}, {1.f, 0.f}, 1.f, 30.f, 30.f},
        {"left, clamped", {0.f, 1.f}, {-1.f, 0.f}, 1.f, 30.f, -30.f},
        {"half gain", {0.f, 1.f}, {0.5f, 0.866f}, 0.5f, 30.f, 15.f},
        {"large gain still within the tilt", {0.f, 1.f}, {-0.1f, 1.f}, 100.f, 25.f, -25.f},
        {"straight behind counts as one side", {0.f, 1.f}, {0.f, -1.f}, 1.f, 30.f, -30.f},
        {"heading +X, stick ahead of it", {1.f, 0.f}, {1.f, 0.f}, 1.f, 30.f, 0.f},
        {"heading +X, stick towards -Z is its right",
         {1.f, 0.f},
         {0.9659f, -0.2588f},
         1.f,
         30.f,
         15.f},
        {"no heading", {0.f, 0.f}, {1.f, 0.f}, 1.f, 30.f, 0.f},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // TargetAngle needs no scene or car here, just the two settings and its arguments. The
        // tolerance covers the rounded stick components in the table.
        WheelRotator wheels;
        wheels.speed = c.speed;
        wheels.tiltAngleY = c.tilt;
        EXPECT_NEAR(wheels.TargetAngle(c.heading, c.stick), c.expected, 0.05f);
    }
}

// The member order matters: car is built from w, so w must be declared first.
struct Driven : ::testing::Test {
    CarWorld w;
    CarParts car = w.AddCar({0.f, 0.f, 0.f});
    void SetUp() override {
        w.s().StepFrame();
        // The car itself stays put, facing +Z: only the wheels are looked at.
        w.carSpeeds.Speed = 0.f;
        w.carSpeeds.SpeedRotate = 0.f;
        w.s().character->ToCar(*car.car);
    }
};

TEST_F(Driven, TheWheelsFollowAtTheirRateNeverPastTheTiltAndKeepTheirAngleOnRelease) {
    EXPECT_FALSE(car.wheels->isSleeping());
    w.s().Push({1.f, 0.f}); // 90 degrees right of the heading
    w.s().Frame(0.1f);      // 90 deg/s x 0.1 s
    EXPECT_NEAR(WheelYaw(*car.wheel[0]), 9.f, 0.05f) << "towards the stick, at the rate";
    float widest = 0.f;
    // Two seconds are far more than the 21 degrees left need at 90 degrees per second. The widest
    // angle is kept from every frame, because an overshoot that swings back would not show in the
    // final value.
    for (int i = 0; i < 40; ++i) {
        w.s().Frame(0.05f);
        widest = std::max(widest, std::abs(WheelYaw(*car.wheel[0])));
    }
    EXPECT_LE(widest, car.wheels->tiltAngleY + 1e-3f);
    EXPECT_NEAR(WheelYaw(*car.wheel[0]), 30.f, 1e-3f);
    EXPECT_NEAR(WheelYaw(*car.wheel[1]), 30.f, 1e-3f);

    w.s().Release();
    w.s().Frame(0.5f);
    EXPECT_NEAR(WheelYaw(*car.wheel[0]), 30.f, 1e-3f) << "a released stick keeps the angle";

    w.s().Push({-1.f, 0.f});
    // From +30 to -30 is 60 degrees, about 0.67 s of the 2 s given.
    for (int i = 0; i < 40; ++i)
        w.s().Frame(0.05f);
    EXPECT_NEAR(WheelYaw(*car.wheel[1]), -30.f, 1e-3f);
}

TEST_F(Driven, AParkedCarsWheelsFollowTheStickAndSleepWhileItStaysStill) {
    w.s().Push({1.f, 0.f});
    w.s().Frame(0.1f);
    w.s().character->LeaveCar();
    // Parked: the wheels go on turning to the held stick, then sleep there.
    for (int i = 0; i < 20; ++i)
        w.s().Frame(0.05f);
    EXPECT_NEAR(WheelYaw(*car.wheel[0]), 30.f, 1e-3f);
    EXPECT_TRUE(car.wheels->isSleeping()) << "caught up with a still stick";
    w.s().Frame(0.2f);
    EXPECT_TRUE(car.wheels->isSleeping());

    // A move of the stick wakes them; they follow and sleep again.
    w.s().Push({-1.f, 0.f});
    w.s().Frame(0.05f);
    EXPECT_FALSE(car.wheels->isSleeping());
    for (int i = 0; i < 40; ++i)
        w.s().Frame(0.05f);
    EXPECT_NEAR(WheelYaw(*car.wheel[1]), -30.f, 1e-3f);
    EXPECT_TRUE(car.wheels->isSleeping());

    // Released: they keep their angle and sleep at once.
    w.s().Release();
    w.s().Frame(0.05f);
    EXPECT_TRUE(car.wheels->isSleeping());
    w.s().Frame(0.5f);
    EXPECT_NEAR(WheelYaw(*car.wheel[1]), -30.f, 1e-3f);
}

} // namespace
