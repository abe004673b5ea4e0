// Getting in: the entry volume's one-second ring, cancelled by stepping out,
// ignored by a seated player, and its one-second cooldown at start and after
// every ride.

#include "CarWorld.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

// A car at the origin facing +Z; the player waits 6 m to its left.
struct Entry : ::testing::Test {
    CarWorld w;
    CarParts car = w.AddCar({0.f, 0.f, 0.f});
    const Vec3 away{-6.f, 0.f, 0.f};
    const Vec3 beside{-1.5f, 0.f, 0.f}; // inside the entry volume

    void SetUp() override {
        w.PlacePlayer(away);
        w.Run(1.1f); // the car's first second, when nobody can get in, is over
        ASSERT_FALSE(car.trigger->cooldown);
    }
};

TEST_F(Entry, StandingByTheCarForOneSecondSeatsThePlayerAndHidesTheRing) {
    EXPECT_FALSE(car.ring->enabled()) << "the ring starts hidden";
    w.PlacePlayer(beside);
    w.Run(0.04f);
    EXPECT_TRUE(car.trigger->IsFilling());
    EXPECT_TRUE(car.ring->enabled());
    w.Run(0.5f);
    EXPECT_GT(car.ring->fillAmount(), 0.3f);
    EXPECT_LT(car.ring->fillAmount(), 1.f);
    EXPECT_FALSE(w.Seated(car));
    w.Run(0.5f);
    EXPECT_TRUE(w.Seated(car));
    EXPECT_FALSE(car.ring->enabled());
    EXPECT_FALSE(car.trigger->IsFilling());
}

TEST_F(Entry, GettingInIsAnnouncedWithTheCarOncePerSeat) {
    std::vector<ICar*> entered;
    w.s().character->OnCarEntered.Subscribe([&](ICar& c) { entered.push_back(&c); });
    w.PlacePlayer(beside);
    w.Run(1.1f);
    ASSERT_TRUE(w.Seated(car));
    w.Run(1.f);
    EXPECT_EQ(entered, std::vector<ICar*>{static_cast<ICar*>(car.car)}) << "once, while seated";
}

TEST_F(Entry, SteppingOutBeforeTheSecondIsUpCancelsTheEntry) {
    w.PlacePlayer(beside);
    w.Run(0.8f);
    w.PlacePlayer(away);
    w.Run(0.04f);
    EXPECT_FALSE(car.trigger->IsFilling());
    EXPECT_FALSE(car.ring->enabled());
    w.Run(1.f);
    EXPECT_FALSE(w.Seated(car)) << "the cancelled fill never completes";

    // Coming back starts a fresh second.
    w.PlacePlayer(beside);
    w.Run(0.9f);
    EXPECT_FALSE(w.Seated(car));
    w.Run(0.2f);
    EXPECT_TRUE(w.Seated(car));
}

TEST_F(Entry, RightAfterLeavingTheTriggerIgnoresThePlayerForOneSecond) {
    w.s().character->ToCar(*car.car);
    w.s().character->LeaveCar(); // at the leave point, 4 m out
    EXPECT_TRUE(car.trigger->cooldown);
    w.Run(0.2f);
    w.PlacePlayer(beside);
    w.Run(1.5f);
    EXPECT_FALSE(w.Seated(car)) << "came in during the cooldown: ignored";
    EXPECT_FALSE(car.trigger->cooldown);

    w.PlacePlayer(away);
    w.Run(0.04f);
    w.PlacePlayer(beside);
    w.Run(1.1f);
    EXPECT_TRUE(w.Seated(car));
}

TEST_F(Entry, ASeatedPlayerCannotStartEnteringAnotherCar) {
    CarParts other = w.AddCar({10.f, 0.f, 0.f}, Corvane::AttackType::Stone, true, "Other");
    w.Run(1.1f);
    w.s().character->ToCar(*car.car);
    w.s().Push({1.f, 0.f}); // drive into the other car's volume
    for (int i = 0;
         i < 200 && glm::distance(car.transform().position(), other.transform().position()) > 1.f;
         ++i)
        w.s().StepFrame();
    w.s().Release();
    w.Run(1.5f);
    EXPECT_FALSE(other.trigger->IsFilling());
    EXPECT_FALSE(other.car->CarEnable());
    EXPECT_TRUE(w.Seated(car));
}

TEST_F(Entry, ARingThatFillsWhileThePlayerGotIntoAnotherCarSeatsNobody) {
    CarParts other = w.AddCar({-20.f, 0.f, 0.f}, Corvane::AttackType::Wheat, true, "Other");
    w.Run(1.1f);
    w.PlacePlayer(beside);
    w.Run(0.5f);
    ASSERT_TRUE(car.trigger->IsFilling());
    w.s().character->ToCar(*other.car); // seated elsewhere while this ring fills
    w.Run(0.7f);
    EXPECT_TRUE(w.Seated(other));
    EXPECT_FALSE(car.car->CarEnable());
}

TEST(EntryAtStart, NobodyCanGetInDuringTheCarsFirstSecond) {
    CarWorld w;
    w.PlacePlayer({0.5f, 0.f, 0.f}); // standing by the car when it appears
    CarParts car = w.AddCar({0.f, 0.f, 0.f});
    w.Run(0.1f);
    EXPECT_TRUE(car.trigger->cooldown);
    w.Run(2.f);
    EXPECT_FALSE(w.Seated(car));
    EXPECT_FALSE(car.trigger->cooldown);
    EXPECT_FALSE(car.ring->enabled());

    w.PlacePlayer({-6.f, 0.f, 0.f});
    w.Run(0.04f);
    w.PlacePlayer({0.5f, 0.f, 0.f});
    w.Run(1.1f);
    EXPECT_TRUE(w.Seated(car));
}

TEST(EntryWithoutRing, AVolumeWithNoRingStillTakesItsSecond) {
    CarWorld w;
    w.PlacePlayer({-6.f, 0.f, 0.f});
    CarParts car = w.AddCar({0.f, 0.f, 0.f});
    car.trigger->slider = {};
    car.trigger->images.clear();
    w.Run(1.1f);
    w.PlacePlayer({-1.f, 0.f, 0.f});
    w.Run(0.9f);
    EXPECT_FALSE(w.Seated(car));
    w.Run(0.2f);
    EXPECT_TRUE(w.Seated(car));
}

} // namespace
