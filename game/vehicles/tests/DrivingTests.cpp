// Driving a car: the stick steers it on the ground at its rotation rate, it
// never reverses, it stops the moment the stick is released, and leaving puts
// it back at its start pose wherever it was driven.

#include "CarWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using namespace game::testing;
using platform::Vec2;
using platform::Vec3;

namespace {

// Degrees wrapped into -180..180.
float Wrapped(float degrees) {
    return std::remainder(degrees, 360.f);
}

struct Seated : ::testing::Test {
    CarWorld w;
    CarParts car = w.AddCar({0.f, 0.f, 0.f});
    void SetUp() override {
        w.s().StepFrame();
        w.s().character->ToCar(*car.car);
    }
};

struct StickCase {
    const char* name;
    Vec2 stick;
    float headingAfter; // degrees, once turned fully
};

TEST_F(Seated, EveryStickTurnsTheCarAtItsRateWhileItKeepsGoingForward) {
    const StickCase cases[] = {
        {"straight behind", {0.f, -1.f}, 180.f},
        {"to the right", {1.f, 0.f}, 90.f},
        {"to the left, half pushed", {-0.5f, 0.f}, -90.f},
        {"back and right", {0.7071f, -0.7071f}, 135.f},
    };
    const float maxTurn = glm::degrees(CarWorld::kCarTurn * kStep);
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.name);
        w.s().character->LeaveCar(); // back at the start, facing +Z, parked
        w.s().character->ToCar(*car.car);
        w.s().Push(c.stick);
        w.s().StepFrame(); // the transition to moving
        const float speed = glm::length(c.stick) * CarWorld::kCarSpeed * kStep;
        for (int i = 0; i < 150; ++i) {
            const float yaw = Yaw(car.transform());
            const Vec3 forward = car.transform().forward();
            const Vec3 at = car.transform().position();
            w.s().StepFrame();
            const float turned = std::abs(Wrapped(Yaw(car.transform()) - yaw));
            ASSERT_LE(turned, maxTurn + 1e-3f) << "step " << i;
            // Each step moves it along its heading of that step: never backwards.
            const Vec3 moved = car.transform().position() - at;
            ASSERT_GT(glm::dot(moved, forward), 0.f) << "step " << i;
            ASSERT_NEAR(glm::length(car.body->velocity()), speed, 1e-3f);
        }
        EXPECT_NEAR(Wrapped(Yaw(car.transform()) - c.headingAfter), 0.f, 0.5f);
    }
}

TEST_F(Seated, ReleasingTheStickStopsTheCarAtOnceAndTheNextPushResumes) {
    w.s().Push({0.f, 1.f});
    w.Run(0.5f);
    ASSERT_TRUE(car.car->IsMoving());
    w.s().Release();
    w.s().StepFrame(); // the transition back to parked
    EXPECT_FALSE(car.car->IsMoving());
    EXPECT_TRUE(car.body->isKinematic);
    const Vec3 stoppedAt = car.transform().position();
    w.Run(0.5f);
    EXPECT_EQ(car.transform().position(), stoppedAt) << "no rolling on";

    w.s().Push({0.f, 1.f});
    w.Run(0.2f);
    EXPECT_TRUE(car.car->IsMoving());
    EXPECT_FALSE(car.body->isKinematic);
    EXPECT_GT(car.transform().position().z, stoppedAt.z + 0.5f);
}

// A panel that holds the stick (the settings, the claim panel) stops the car
// and leaves the player seated; once it goes, the push still held drives on.
TEST_F(Seated, AHeldStickStopsTheCarWithoutUnseatingThePlayer) {
    w.s().Push({0.f, 1.f});
    w.Run(0.5f);
    ASSERT_TRUE(car.car->IsMoving());
    w.s().joystick->Hold();
    w.s().StepFrame();
    EXPECT_FALSE(car.car->IsMoving());
    const Vec3 stoppedAt = car.transform().position();
    w.Run(0.5f);
    EXPECT_EQ(car.transform().position(), stoppedAt);
    EXPECT_FALSE(w.s().character->IsCanBeSittingOnCar()) << "still in the car";
    w.s().joystick->Release();
    w.Run(0.2f);
    EXPECT_TRUE(car.car->IsMoving());
    EXPECT_GT(car.transform().position().z, stoppedAt.z + 0.5f);
}

TEST_F(Seated, LeavingAnywherePutsTheCarBackAtItsStartPoseAndItStaysThere) {
    car.transform().SetEulerAngles({0.f, 0.f, 0.f});
    struct Ride {
        const char* name;
        Vec2 stick;
        bool stickHeldWhenLeaving;
    };
    const Ride rides[] = {{"released first", {1.f, 0.3f}, false},
                          {"still pushed", {-0.4f, -1.f}, true}};
    for (const Ride& ride : rides) {
        SCOPED_TRACE(ride.name);
        w.s().character->ToCar(*car.car);
        w.s().Push(ride.stick);
        w.Run(1.5f);
        ASSERT_GT(glm::length(car.transform().position()), 3.f);
        if (!ride.stickHeldWhenLeaving) {
            w.s().Release();
            w.s().StepFrame();
        }
        w.s().character->LeaveCar();
        EXPECT_EQ(car.transform().position(), Vec3(0.f));
        EXPECT_NEAR(platform::math::Angle(car.transform().rotation(), platform::math::Identity()),
                    0.f, 1e-3f);
        EXPECT_FALSE(car.car->IsMoving()) << "the ride's driving ends with it";
        EXPECT_TRUE(car.body->isKinematic);
        w.Run(0.5f); // the stick may still be held: the player walks, the car stays
        EXPECT_EQ(car.transform().position(), Vec3(0.f));
        w.s().Release();
        w.Run(1.1f); // past the entry cooldown
    }
}

TEST(CarStart, TheStartPoseIsWhereTheCarStandsWhenItStartsAndItStartsParked) {
    CarWorld w;
    CarParts car = w.AddCar({3.f, 0.f, -2.f});
    car.transform().SetEulerAngles({0.f, 40.f, 0.f});
    car.body->isKinematic = false; // the car makes it kinematic itself
    w.s().StepFrame();
    EXPECT_EQ(car.car->startPosition, Vec3(3.f, 0.f, -2.f));
    EXPECT_NEAR(Yaw(car.transform()), 40.f, 1e-3f);
    EXPECT_NEAR(platform::math::Angle(car.car->startRotation, car.transform().rotation()), 0.f,
                1e-3f);
    EXPECT_FALSE(car.car->CarEnable());
    EXPECT_FALSE(car.car->IsMoving());
    EXPECT_TRUE(car.body->isKinematic);
    EXPECT_FALSE(car.animator->enabled()) << "a parked car's animator is off the list";
    EXPECT_FLOAT_EQ(car.animator->speed, 0.f);
    EXPECT_TRUE(car.wheels->isSleeping());

    // The stick does not reach a car nobody sits in.
    w.s().Push({1.f, 0.f});
    w.Run(0.5f);
    EXPECT_FALSE(car.car->IsMoving());
    EXPECT_EQ(car.transform().position(), Vec3(3.f, 0.f, -2.f));
}

} // namespace
