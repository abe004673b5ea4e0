// The stand-still trigger: when the ring fills, what resets it, and who counts.

#include "BuyZoneWorld.h"

using namespace game;
using namespace game::testing;

namespace {

// Fixture with one zone whose completions are counted. The spec has to be set before Start(),
// because zones[0] is read straight after it.
struct TriggerPoint : BuyZoneWorld {
    int completions = 0;
    Zone zone;

    void SetUp() override {
        specs = {{"Zone", 11}};
        Start();
        zone = zones[0];
        // Listen beside the zone, without opening the panel twice.
        zone.point->TriggerCompleted.Subscribe([this] { ++completions; });
    }
};

TEST_F(TriggerPoint, StandingExactlyTheTimerCompletesOnceAndLeavesTheRingEmpty) {
    StandIn(zone);
    // Three frames of 0.25 s fill 0.75 of the one-second timer, one frame short of completing.
    Frames(3);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(zone.ring->fillAmount(), 0.75f);
    Frames(1); // 4 x 0.25 s is exactly the timer: the comparison includes it
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(zone.point->isPlayerInZone);
    EXPECT_EQ(zone.point->currentValue, 0.f);
    EXPECT_EQ(zone.ring->fillAmount(), 0.f);

    // Twelve frames are three full timers, so a fill that restarted under a waiting player would
    // show up in the count.
    Frames(12);
    EXPECT_EQ(completions, 1) << "a completed point stays idle while the player stays";
    EXPECT_EQ(zone.ring->fillAmount(), 0.f);

    StepOut();
    // A frame spent outside lets the leaving register before the player returns.
    Frames(1);
    StandIn(zone);
    Frames(1);
    EXPECT_FLOAT_EQ(zone.ring->fillAmount(), 0.25f) << "coming back starts a new fill";
    Frames(3);
    EXPECT_EQ(completions, 2);
}

TEST_F(TriggerPoint, LeavingEarlyThrowsTheProgressAway) {
    StandIn(zone);
    Frames(3);
    StepOut();
    Frames(1);
    EXPECT_EQ(zone.point->currentValue, 0.f);
    EXPECT_EQ(zone.ring->fillAmount(), 0.f);
    StandIn(zone);
    Frames(3);
    EXPECT_EQ(completions, 0) << "the three frames before leaving do not count";
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TriggerPoint, OtherCollidersNeitherStartNorResetTheFill) {
    auto& crate = engine().scene().CreateObject("Crate");
    // The crate is assembled while inactive, so it enters play with its body, radius and distant
    // position already set.
    crate.SetActive(false);
    crate.transform().SetPosition({-30.f, 0.f, 0.f});
    crate.AddComponent<platform::Rigidbody>().isKinematic = true;
    crate.AddComponent<platform::SphereCollider>().radius = 0.4f;
    crate.SetActive(true);

    crate.transform().SetPosition(zone.at);
    // Eight frames are two full timers, enough for a wrongly started fill to complete.
    Frames(8);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(zone.point->isPlayerInZone);

    StandIn(zone);
    Frames(2);
    // The crate leaves when the player's fill is at 0.5; one more frame must bring it to 0.75
    // instead of back to 0.
    crate.transform().SetPosition({-30.f, 0.f, 0.f});
    Frames(1);
    EXPECT_FLOAT_EQ(zone.point->currentValue, 0.75f) << "only the player's leaving resets";
}

TEST_F(TriggerPoint, DrivingInDoesNotStartTheFillAndDrivingOutStillResetsIt) {
    TestCar& car = world->AddCar(zone.at);
    platform::SceneObject& carObject = car.object();

    // On foot for half the time, then into a car standing in the zone.
    StandIn(zone);
    // Two frames on foot and one in the car come to at most 0.75 s, so the timer cannot complete
    // before the car moves out.
    Frames(2);
    character->ToCar(car);
    Frames(1);
    EXPECT_TRUE(zone.point->isPlayerInZone) << "still inside: no contact changed";
    carObject.transform().SetPosition({-30.f, 0.f, 0.f});
    Frames(1);
    EXPECT_FALSE(zone.point->isPlayerInZone);
    EXPECT_EQ(zone.point->currentValue, 0.f) << "leaving in a car resets the fill";

    carObject.transform().SetPosition(zone.at);
    Frames(8);
    EXPECT_FALSE(zone.point->isPlayerInZone) << "driving in does not count";
    EXPECT_EQ(completions, 0);
}

TEST_F(TriggerPoint, CompletedRaisesTheEventWithoutTouchingTheTime) {
    StandIn(zone);
    Frames(2);
    // Called by hand at half time, it leaves the 2 x 0.25 s and the in-zone flag as they were, so
    // the clearing seen after a full timer is not part of Completed().
    zone.point->Completed();
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(zone.point->currentValue, 0.5f);
    EXPECT_TRUE(zone.point->isPlayerInZone);
}

} // namespace
