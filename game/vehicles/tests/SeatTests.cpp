// The character's car state with a real car: seating, ticking, leaving, the
// leave-car button, a second car, and the attack machine while seated.

#include "CarWorld.h"

#include "game/character/CharacterAnimationController.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;
using Corvane::AttackType;
using platform::Vec3;

namespace {

// The animator's bool parameters carry the enumerators' names. A parameter that does not exist
// also reads as false, with an error in the log, so a false result alone does not prove that the
// parameter is there.
bool Flag(platform::Animator& a, CharacterAnimationType type) {
    return a.GetBool(std::string(platform::EnumToName(type)));
}

TEST(CharacterCar, EnteringSeatsThePlayerAndEachPhysicsStepTicksTheCarOnce) {
    CarWorld w;
    CharacterScene& s = w.s();
    CarParts car = w.AddCar({5.f, 0.f, 5.f});
    s.StepFrame();
    EXPECT_TRUE(s.character->IsCanBeSittingOnCar());
    EXPECT_FALSE(s.trigger->IsInCar());
    EXPECT_FALSE(s.leaveButton->object().activeSelf()) << "a parked car hides the button";

    // Seating takes effect inside this call: all checks up to the stick input run without another
    // frame.
    s.character->ToCar(*car.car);
    EXPECT_EQ(&s.MainState(), s.character->carState());
    EXPECT_FALSE(s.character->IsCanBeSittingOnCar());
    EXPECT_TRUE(s.trigger->IsInCar());
    EXPECT_TRUE(car.car->CarEnable());
    EXPECT_TRUE(s.leaveButton->object().activeSelf());
    EXPECT_TRUE(car.animator->enabled());
    EXPECT_FLOAT_EQ(car.animator->speed, 1.f);
    EXPECT_TRUE(s.body->isKinematic);
    EXPECT_EQ(s.body->transform().parent(), car.seat);
    // Position and rotation are compared with a tolerance, as the world values pass through the
    // seat's transform and pick up rounding.
    EXPECT_NEAR(glm::distance(s.body->transform().position(), car.seat->position()), 0.f, 1e-5f);
    EXPECT_NEAR(platform::math::Angle(s.body->transform().rotation(), car.seat->rotation()), 0.f,
                1e-2f);
    EXPECT_TRUE(Flag(*s.animator, CharacterAnimationType::Sitting));
    EXPECT_FALSE(Flag(*s.animator, CharacterAnimationType::Idle));
    EXPECT_EQ(s.carCamera->priority, 1);
    EXPECT_EQ(s.defaultCamera->priority, 0);
    EXPECT_EQ(s.carCamera->follow.get(), &car.centre->object());
    EXPECT_EQ(s.carCamera->lookAt.get(), &car.centre->object());

    // The stick drives the car, not the player, one tick per physics step: the
    // first step takes the transition, each later one a drive of Speed x step
    // x step metres.
    s.Push({1.f, 0.f});
    // Frame returns the number of physics steps it ran. This short frame fills no step, so the car
    // has not been ticked and must still stand.
    ASSERT_EQ(s.Frame(0.001f), 0);
    EXPECT_FALSE(car.car->IsMoving());
    // Together with the 0.001 s before, this makes 0.02 s and completes exactly one step. The 0.04
    // s frame further down then gives two.
    ASSERT_EQ(s.Frame(0.019f), 1);
    EXPECT_TRUE(car.car->IsMoving());
    EXPECT_FALSE(car.body->isKinematic);
    const Vec3 before = car.transform().position();
    ASSERT_EQ(s.Frame(0.04f), 2);
    // With 0.02 s steps the factor is 0.0004, so a Speed of 250 would give 0.1 m per step. A car
    // ticked twice in a step would cover double the expected distance and fail.
    const float perStep = CarWorld::kCarSpeed * kStep * kStep;
    EXPECT_NEAR(glm::distance(car.transform().position(), before), 2.f * perStep, 1e-3f);
    EXPECT_EQ(&s.MainState(), s.character->carState());
    EXPECT_EQ(s.body->transform().parent(), car.seat) << "the player rides along";
}

// Pausing alone must bring the player out of the car: the test calls neither LeaveCar nor the
// button.
TEST(CharacterCar, PausingWhileSeatedLeavesTheCarAtItsLeavePointWithTheDefaultCameraLive) {
    CarWorld w;
    CharacterScene& s = w.s();
    CarParts car = w.AddCar({5.f, 0.f, 5.f});
    s.StepFrame();
    s.character->ToCar(*car.car);
    s.Push({1.f, 1.f});
    w.Run(1.f); // driven away from its start
    // Makes sure the car really moved. Otherwise the later check that it is back at its start
    // would pass without any reset.
    ASSERT_GT(glm::distance(car.transform().position(), Vec3(5.f, 0.f, 5.f)), 2.f);
    // Read before the pause, because leaving also puts the car back at its start, and a leave
    // point that travels with the car would then be somewhere else.
    const Vec3 leaveAt = car.leave->position();
    const platform::Quat leaveTurn = car.leave->rotation();

    s.character->SetIsPaused(true);
    EXPECT_EQ(&s.MainState(), s.character->idleState());
    // Without a parent the player no longer moves with the car, which matters as the car is reset
    // in the same call.
    EXPECT_EQ(s.body->transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(s.body->transform().position(), leaveAt), 0.f, 1e-5f);
    EXPECT_NEAR(platform::math::Angle(s.body->transform().rotation(), leaveTurn), 0.f, 1e-2f);
    EXPECT_FALSE(s.body->isKinematic);
    EXPECT_FALSE(Flag(*s.animator, CharacterAnimationType::Sitting));
    EXPECT_TRUE(Flag(*s.animator, CharacterAnimationType::Idle));
    EXPECT_EQ(s.defaultCamera->priority, 1);
    EXPECT_EQ(s.carCamera->priority, 0);
    // The car camera is ready for the next ride, on the player.
    EXPECT_EQ(s.carCamera->follow.get(), &s.body->object());
    EXPECT_EQ(s.carCamera->lookAt.get(), &s.body->object());
    EXPECT_FALSE(car.car->CarEnable());
    // Compared exactly: the reset has to restore the start position itself, not come close to it.
    EXPECT_EQ(car.transform().position(), Vec3(5.f, 0.f, 5.f)); // the car was reset
    EXPECT_TRUE(s.character->IsCanBeSittingOnCar());

    // The priorities change at once, but the camera service is asked for its current camera only
    // after a frame has run.
    s.Frame(0.1f); // the camera brain would now show the default camera
    EXPECT_EQ(s.cameraService->CurrentVirtualCamera(), s.defaultCamera);
}

TEST(CharacterCar, TheLeaveButtonListensOnlyWhileTheSystemIsLive) {
    CarWorld w;
    CharacterScene& s = w.s();
    CarParts car = w.AddCar({5.f, 0.f, 5.f});
    s.StepFrame();
    EXPECT_EQ(s.leaveButton->listenerCount(), 1u);

    s.character->ToCar(*car.car);
    // The click is handled inside the call, so the idle state can be checked right after it.
    ASSERT_TRUE(s.leaveButton->Click().clicked());
    EXPECT_EQ(&s.MainState(), s.character->idleState());
    EXPECT_FALSE(car.car->CarEnable());
    EXPECT_FALSE(s.leaveButton->object().activeSelf());

    s.character->ToCar(*car.car);
    // The player is still seated when the character is disabled. The listener has to go without
    // the car state being left, so the click below changes nothing.
    s.character->SetEnabled(false);
    EXPECT_EQ(s.leaveButton->listenerCount(), 0u);
    s.leaveButton->Click();
    EXPECT_EQ(&s.MainState(), s.character->carState());

    s.character->SetEnabled(true);
    // One and not two: enabling again must not stack listeners, nor may the two rides before it.
    EXPECT_EQ(s.leaveButton->listenerCount(), 1u);
    s.leaveButton->Click();
    EXPECT_EQ(&s.MainState(), s.character->idleState());
}

// The order shows in the shared button: stopping a car hides it and seating shows it. If the
// second car were entered before the first was stopped, the button would end up hidden while the
// player is seated.
TEST(CharacterCar, AnotherToCarWhileSeatedStopsTheFirstCarBeforeSeatingInTheSecond) {
    CarWorld w;
    CharacterScene& s = w.s();
    CarParts first = w.AddCar({5.f, 0.f, 5.f});
    CarParts second = w.AddCar({-5.f, 0.f, 5.f}, AttackType::Stone);
    s.StepFrame();
    s.character->ToCar(*first.car);
    s.character->ToCar(*second.car);
    EXPECT_FALSE(first.car->CarEnable());
    EXPECT_FALSE(first.animator->enabled());
    EXPECT_TRUE(second.car->CarEnable());
    EXPECT_EQ(s.body->transform().parent(), second.seat);
    EXPECT_TRUE(s.leaveButton->object().activeSelf()) << "shared by both, shown by the second";
}

TEST(AttackReach, NoAttackStartsInTheCarButOneAlreadyRunningEndsOnlyWithAnEmptyList) {
    CarWorld w;
    CharacterScene& s = w.s();
    auto playerAt = [&s] { return s.body->transform().position(); };
    // The car stands 20 m from the player, so the tree placed beside its seat is near him only
    // once he sits there.
    CarParts car = w.AddCar(playerAt() + Vec3(0.f, 0.f, 20.f));
    s.StepFrame();
    s.character->ToCar(*car.car); // the player now sits 20 m away, in the car
    auto& tree = s.AddTarget("Tree", AttackType::Wood, car.seat->position() + Vec3(1.f, 0.f, 0.f));
    for (int i = 0; i < 5; ++i)
        s.StepFrame();
    // The listener does count the tree, so the resting attack machine below is due to being seated
    // and not to an absent target.
    EXPECT_EQ(s.listener->AmountAttackTargets(), 1);
    EXPECT_EQ(&s.AttackState(), s.character->restAttackState());

    // Out of the car the attack starts; back in, it goes on.
    s.character->LeaveCar();
    // Leaving moves the player to the leave point, so the tree is put 1 m beside him again.
    tree.transform().SetPosition(playerAt() + Vec3(1.f, 0.f, 0.f));
    s.StepFrame();
    s.StepFrame();
    // An assertion that ends the test, as the remaining steps make sense only with a running
    // attack.
    ASSERT_EQ(&s.AttackState(), s.character->attackState(AttackType::Wood));
    s.character->ToCar(*car.car);
    // Seating moves the player once more. The tree follows so that the target list stays filled
    // and the attack cannot end for want of a target.
    tree.transform().SetPosition(playerAt() + Vec3(1.f, 0.f, 0.f));
    s.StepFrame();
    s.StepFrame();
    EXPECT_EQ(&s.AttackState(), s.character->attackState(AttackType::Wood));
    // At 40 m the tree drops out of the list, and that ends the attack although the player is
    // still in the car.
    tree.transform().SetPosition(playerAt() + Vec3(40.f, 0.f, 0.f));
    s.StepFrame();
    s.StepFrame();
    EXPECT_EQ(s.listener->AmountAttackTargets(), 0);
    EXPECT_EQ(&s.AttackState(), s.character->restAttackState());
}

} // namespace
