/*
 * Drives the character with stick pushes and chosen frame times, then checks its states, heading,
 * velocity, cameras and animator parameters. Frame time adds up across calls, so whether a frame
 * contains a 0.02 s physics step depends on the frames before it. State changes wait for such a
 * step, while steering runs once per rendered frame, and many checks rest on that split. The
 * character and camera tests build a fresh CharacterScene, whose constructor has already run the
 * start-up frame. The last two tests assemble a bare engine with one animator instead.
 */
#include "CharacterTestKit.h"

#include "game/character/AnimatorMovementCharacter.h"
#include "game/character/CharacterAnimationController.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using namespace game::testing;
using platform::Vec2;
using platform::Vec3;

namespace {

// Heading in radians about the vertical: 0 along +Z, positive towards +X, so a stick pushed right
// ends at +pi/2. The result lies within -pi..pi, and a half turn may come out with either sign.
float Yaw(const platform::Transform& t) {
    const Vec3 f = t.forward();
    return std::atan2(f.x, f.z);
}

// Works for any type because the scene's animator controller declares one Bool parameter per
// animation type, under the type's name.
bool Flag(platform::Animator& a, CharacterAnimationType type) {
    return a.GetBool(std::string(platform::EnumToName(type)));
}

// --- Tick pairing ---------------------------------------------------------

TEST(CharacterTicks, AStickPushStartsTheMoveStateOnlyAtAPhysicsStepThenSteersEveryFrame) {
    CharacterScene s;
    EXPECT_EQ(&s.MainState(), s.character->idleState());
    EXPECT_TRUE(Flag(*s.animator, CharacterAnimationType::Idle));

    s.Push({1.f, 0.f});
    s.QuickFrame(); // no physics step: no transition, and idle does not steer
    EXPECT_EQ(&s.MainState(), s.character->idleState());
    EXPECT_FLOAT_EQ(Yaw(s.body->transform()), 0.f);

    // The quick frame left 0.001 s over, so 0.021 s holds one step and carries 0.001 s on. The
    // next 0.001 s frame therefore still falls short of a step.
    ASSERT_EQ(s.Frame(kStep), 1);
    EXPECT_EQ(&s.MainState(), s.character->moveState());
    EXPECT_TRUE(Flag(*s.animator, CharacterAnimationType::Walk));
    EXPECT_FALSE(Flag(*s.animator, CharacterAnimationType::Idle));
    const float afterStep = Yaw(s.body->transform());
    EXPECT_GT(afterStep, 0.f); // steered in the frame callbacks of the same frame

    ASSERT_EQ(s.Frame(0.001f), 0);
    EXPECT_GT(Yaw(s.body->transform()), afterStep); // steering runs per rendered frame
}

TEST(CharacterTicks, AReleasedStickStopsSteeringAtOnceButIdleWaitsForThePhysicsStep) {
    CharacterScene s;
    s.Push({1.f, 0.f});
    // Drains the accumulator exactly, which the frame counting further down relies on: an extra
    // frame here would move the step that ends the move state.
    s.StepFrame();
    s.QuickFrame();
    ASSERT_EQ(&s.MainState(), s.character->moveState());

    s.Release();
    const float yaw = Yaw(s.body->transform());
    // Copied before the release so that the next frame can show it unchanged: with no physics
    // step, nothing has yet left the move state, and steering no longer writes a velocity.
    const Vec3 velocity = s.body->velocity();
    ASSERT_EQ(s.Frame(0.001f), 0);
    EXPECT_EQ(&s.MainState(), s.character->moveState()); // still moving...
    EXPECT_FLOAT_EQ(Yaw(s.body->transform()), yaw);      // ...but no longer steering
    EXPECT_EQ(s.body->velocity(), velocity);             // and the velocity is not reset

    // 0.002 s since the last step; 17 more quick frames leave 0.001 s short of one.
    for (int i = 0; i < 17; ++i)
        ASSERT_EQ(s.Frame(0.001f), 0);
    EXPECT_EQ(&s.MainState(), s.character->moveState());
    // The quick frames since the last step now add up to 1 + 1 + 17 + 1 = 20, that is 0.02 s, so
    // this one brings the step that sees the released stick.
    ASSERT_EQ(s.Frame(0.001f), 1);
    EXPECT_EQ(&s.MainState(), s.character->idleState());
    EXPECT_TRUE(Flag(*s.animator, CharacterAnimationType::Idle));
    EXPECT_FALSE(Flag(*s.animator, CharacterAnimationType::Walk));
}

// --- Steering ------------------------------------------------------------

struct PushCase {
    // Also becomes the suffix of the generated test name, so it must be unique among the cases and
    // hold only letters, digits and underscores.
    const char* name;
    Vec2 push;
    float speedFactor; // expected speed / (Speed x step)
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class PushSpeed : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushSpeed, SpeedIsPushLengthTimesSpeedTimesThePhysicsStep) {
    const PushCase& c = GetParam();
    CharacterScene s(/*speed*/ 50.f, /*speedRotate*/ 2.f);
    s.Push(c.push);
    s.StepFrame(); // enters move, then steers once in the same frame
    ASSERT_EQ(&s.MainState(), s.character->moveState());
    const Vec3 v = s.body->velocity();
    // With Speed 50 and a step of 0.02 s a full push gives 1 and a half push 0.5. The direction is
    // checked apart from this, since one frame turns the body by only 0.04 rad and the velocity
    // follows the body, not the stick.
    EXPECT_NEAR(glm::length(v), c.speedFactor * 50.f * kStep, 1e-4f);
    EXPECT_FLOAT_EQ(v.y, 0.f);
    // Along the body's forward after the turn.
    EXPECT_NEAR(glm::dot(glm::normalize(v), s.body->transform().forward()), 1.f, 1e-5f);
}

// The diagonals show that the length of the push counts, not its components: 0.7071 on both axes
// has length 1, and 0.35355 on both has sqrt(0.125 + 0.125) = 0.5.
INSTANTIATE_TEST_SUITE_P(Pushes, PushSpeed,
                         ::testing::Values(PushCase{"StraightUp", {0.f, 1.f}, 1.f},
                                           PushCase{"StraightRight", {1.f, 0.f}, 1.f},
                                           PushCase{"Diagonal", {0.70710678f, 0.70710678f}, 1.f},
                                           PushCase{"HalfUp", {0.f, 0.5f}, 0.5f},
                                           PushCase{
                                               "HalfDiagonal", {-0.35355339f, 0.35355339f}, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterSteering, TheTurnPerFrameNeverExceedsSpeedRotateTimesTheFixedStep) {
    const float speedRotate = 2.f;
    CharacterScene s(10.f, speedRotate);
    const float maxTurn = speedRotate * kStep; // 0.04 rad, whatever the frame time
    s.Push({1.f, 0.f});                        // a quarter turn away
    s.StepFrame();
    float yaw = Yaw(s.body->transform());
    EXPECT_NEAR(yaw, maxTurn, 1e-5f);
    int frames = 1;
    // The cap of 100 keeps a turn that stalls or overshoots from looping forever; the frame count
    // checked afterwards then fails.
    while (std::abs(yaw - 1.5707964f) > 1e-4f && frames < 100) {
        // Five of these frames make up one physics step, yet a frame still turns by up to the full
        // 0.04 rad, because the limit uses the fixed step and not the frame time.
        s.Frame(0.004f);
        const float next = Yaw(s.body->transform());
        EXPECT_LE(next - yaw, maxTurn + 1e-5f);
        EXPECT_GE(next - yaw, 0.f);
        yaw = next;
        ++frames;
    }
    // pi/2 / 0.04 = 39.3: forty calls, no more.
    EXPECT_EQ(frames, 40);
    EXPECT_NEAR(s.body->transform().forward().x, 1.f, 1e-5f);
}

TEST(CharacterSteering, AFullReversalTurnsAboutTheVerticalAndKeepsTheCharacterUpright) {
    CharacterScene s(10.f, 2.f);
    s.Push({0.f, -1.f}); // straight behind
    s.StepFrame();
    for (int i = 0; i < 5; ++i)
        s.QuickFrame();
    // Facing exactly backwards leaves the axis of the shortest turn undefined, and a horizontal
    // axis would tip the character over. A level forward and an upright up vector rule that out.
    const platform::Transform& t = s.body->transform();
    EXPECT_NEAR(t.forward().y, 0.f, 1e-6f);
    EXPECT_NEAR(t.up().y, 1.f, 1e-6f);
    // One step frame and five quick frames steer six times, 6 x 0.04 = 0.24 rad. Either way round
    // is accepted, hence the absolute value.
    EXPECT_NEAR(std::abs(Yaw(t)), 6 * 2.f * kStep, 1e-4f);
    EXPECT_NEAR(s.body->velocity().y, 0.f, 1e-6f);
}

// --- Pause ----------------------------------------------------------------

TEST(CharacterPause, PausingStopsBothMachinesAndUnpausingWaitsForAStepThatSeesTheStick) {
    CharacterScene s;
    s.Push({0.f, 1.f});
    s.StepFrame();
    ASSERT_EQ(&s.MainState(), s.character->moveState());

    s.character->SetIsPaused(true);
    EXPECT_TRUE(s.character->IsPaused());
    EXPECT_EQ(&s.MainState(), s.character->idleState()); // at once
    const Vec3 at = s.body->transform().position();
    // One unit from the body, inside both the reach trigger's radius of 2 and the attack radius of
    // 1.5, so distance cannot be what holds the attack back while paused.
    auto& tree = s.AddTarget("Tree", Corvane::AttackType::Wood, at + Vec3(1.f, 0.f, 0.f));
    for (int i = 0; i < 5; ++i)
        s.StepFrame();
    EXPECT_EQ(&s.MainState(), s.character->idleState());         // stick pushed, no transition
    EXPECT_EQ(s.listener->AmountAttackTargets(), 1);             // the reach list still works...
    EXPECT_EQ(&s.AttackState(), s.character->restAttackState()); // ...the attack does not start
    EXPECT_TRUE(tree.hits.empty());

    s.character->SetIsPaused(false);
    EXPECT_EQ(&s.MainState(), s.character->idleState()); // clearing the flag changes nothing
    ASSERT_EQ(s.Frame(0.001f), 0);
    EXPECT_EQ(&s.MainState(), s.character->idleState());
    // Together with the 0.001 s frame before it this makes 0.02 s and so one step. The stick was
    // never released, and that single step starts both the movement and the attack.
    s.Frame(0.019f);
    EXPECT_EQ(&s.MainState(), s.character->moveState());
    EXPECT_EQ(&s.AttackState(), s.character->attackState(Corvane::AttackType::Wood));
}

// --- Cameras --------------------------------------------------------------

TEST(CameraChoice, SetCameraGivesPriorityToEveryMatchAndFallsBackToTheFirstEntry) {
    CharacterScene s;
    auto* helperCam =
        &s.engine.scene().CreateObject("HelperCam").AddComponent<platform::VirtualCamera>();
    auto* spareCar =
        &s.engine.scene().CreateObject("SpareCar").AddComponent<platform::VirtualCamera>();
    // Appended after the scene's own car entry, so returning this camera tells the last match from
    // the first.
    s.cameras->cameraConfigurations.push_back(
        {CameraType::CarCamera, spareCar->handleAs<platform::VirtualCamera>()});

    // Two car entries: both live, the last one returned.
    EXPECT_EQ(s.cameras->SetCamera(CameraType::CarCamera), spareCar);
    EXPECT_EQ(s.carCamera->priority, 1);
    EXPECT_EQ(spareCar->priority, 1);
    EXPECT_EQ(s.defaultCamera->priority, 0);

    // A kind no entry has: every camera 0, the first entry's camera returned.
    EXPECT_EQ(s.cameras->SetCamera(CameraType::Helper), s.defaultCamera);
    EXPECT_EQ(s.defaultCamera->priority, 0);
    // Both car cameras were at 1 after the previous call, so these zeros show that a kind without
    // a match still resets the listed cameras.
    EXPECT_EQ(s.carCamera->priority, 0);
    EXPECT_EQ(spareCar->priority, 0);
    EXPECT_EQ(helperCam->priority, 0); // not listed, not touched

    EXPECT_EQ(s.bootstrap->GameData()->CameraController.get(), s.cameras);
    EXPECT_EQ(s.bootstrap->GameData()->characterControllerSystem.get(), s.character);
}

// --- Animation parameters ------------------------------------------------

TEST(CharacterAnimation, ParameterIdsAreTheHashesOfTheTypeNamesAndDriveTheAnimator) {
    platform::Engine engine;
    engine.AddService<platform::AnimatorService>();
    platform::AnimatorController c;
    c.parameters = {{"Walk", platform::AnimatorParameterType::Bool},
                    {"Happy", platform::AnimatorParameterType::Trigger}};
    c.states = {{"Idle", 1.f, true, 1.f, {}, {}}, {"IdleTwo", 2.f, true, 1.f, {}, {}}};
    c.defaultState = "Idle";
    engine.scene().BeginLoad();
    auto& a = engine.scene().CreateObject("Npc").AddComponent<platform::Animator>();
    a.controller = platform::AssetRef<platform::AnimatorController>(&c);
    engine.scene().EndLoad();

    CharacterAnimationController controller(&a);
    // The animator declares only Walk and Happy, yet every type is checked: an id comes from the
    // name alone and does not need a matching parameter.
    for (const auto& entry : kCharacterAnimationTypeNames)
        EXPECT_EQ(controller.ParameterId(entry.value), platform::AnimatorStringToHash(entry.name))
            << entry.name;

    controller.SetBool(CharacterAnimationType::Walk, true);
    EXPECT_TRUE(a.GetBool("Walk"));
    controller.SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(a.speed, 0.5f);
    controller.SetPlay(CharacterAnimationType::Happy, /*isTrigger*/ true, 0, 0.f);
    EXPECT_TRUE(a.GetTrigger("Happy"));
    // Without the trigger flag the type's name is taken as a state to play, starting at the given
    // normalized time, rather than as a parameter to set.
    controller.SetPlay(CharacterAnimationType::IdleTwo, /*isTrigger*/ false, 0, 0.5f);
    EXPECT_EQ(a.currentStateName(), "IdleTwo");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);

    // Once the animator is gone the calls do nothing.
    engine.scene().DestroyImmediate(a.object());
    // Nothing is asserted here; the test passes if the controller, built from a raw animator
    // pointer, returns from these calls without touching the destroyed object.
    controller.SetBool(CharacterAnimationType::Walk, false);
    controller.SetSpeed(1.f);
}

// --- The stand-alone animator tester ---------------------------------------

TEST(AnimatorTester, MouseTurnsTheYawAxesDriveTheMoveFloatsAndAClickAttacksOncePerPress) {
    platform::Engine engine;
    auto& input = engine.AddService<platform::Input>();
    engine.AddService<platform::AnimatorService>();
    platform::AnimatorController c;
    c.parameters = {{"MoveX", platform::AnimatorParameterType::Float},
                    {"MoveZ", platform::AnimatorParameterType::Float},
                    {"AttackState", platform::AnimatorParameterType::Trigger},
                    {"AttackNumber", platform::AnimatorParameterType::Int, 0.f, -1}};
    c.states = {{"Idle", 1.f, true, 1.f, {}, {}}};
    c.defaultState = "Idle";
    engine.scene().BeginLoad();
    auto& o = engine.scene().CreateObject("Dummy");
    auto& a = o.AddComponent<platform::Animator>();
    a.controller = platform::AssetRef<platform::AnimatorController>(&c);
    auto& tester = o.AddComponent<AnimatorMovementCharacter>();
    tester.CharacterAnimator = a.handleAs<platform::Animator>();
    engine.scene().EndLoad();

    input.SetAxis(platform::Input::kMouseX, 0.5f);
    input.SetAxis(platform::Input::kMouseY, 3.f); // read, not used
    input.SetAxis(platform::Input::kHorizontal, 1.f);
    input.SetAxis(platform::Input::kVertical, -1.f);
    input.SetPointerButton(platform::PointerButton::Primary, true);
    engine.RunFrame(0.04f); // two physics steps in the frame of the press
    EXPECT_TRUE(input.cursorLocked());
    // Mouse movement is applied per physics step: 0.5 x 100 x 0.02 = 1 degree, twice in this
    // frame.
    EXPECT_FLOAT_EQ(tester.rotY, 2 * 0.5f * 100.f * kStep);
    EXPECT_NEAR(o.transform().eulerAngles().y, 2.f, 1e-3f);
    EXPECT_NEAR(o.transform().eulerAngles().x, 0.f, 1e-3f);
    EXPECT_GT(a.GetFloat("MoveX"), 0.f);
    EXPECT_LT(a.GetFloat("MoveX"), 1.f); // damped, not jumped
    EXPECT_LT(a.GetFloat("MoveZ"), 0.f);
    // The only state has no transitions, so nothing consumes the trigger. It stays set until reset
    // by hand, which lets the next frame show whether a held button sets it again.
    EXPECT_TRUE(a.GetTrigger("AttackState"));
    // The parameter is declared with -1, so 0 or 1 can only have been written by the click; both
    // picks are accepted.
    const int pick = a.GetInteger("AttackNumber");
    EXPECT_TRUE(pick == 0 || pick == 1);

    // Held, not pressed again: no new attack.
    a.ResetTrigger("AttackState");
    engine.RunFrame(0.02f);
    EXPECT_FALSE(a.GetTrigger("AttackState"));
}

} // namespace
