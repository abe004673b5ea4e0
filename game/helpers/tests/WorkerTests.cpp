// Worker helpers on a real navigation mesh: the work cycle and the order of its
// transitions, the search, lost targets, the full container, the tutorial
// configuration and the configuration swap.

#include "HelperField.h"

#include "game/helpers/HelpersQuery.h"

#include "testing/AllocationCounter.h"

#include <glm/geometric.hpp>

using namespace game;
using namespace game::testing;

namespace {

using States = std::vector<std::string>;
// Taken from the state machine itself, so the distance checks below follow its arrival distance if
// that is changed.
constexpr float kStop = helpers::HelperStateMachine::kStopDistance;

struct Worker : HelperField {};

TEST_F(Worker, FindsStrikesCarriesAndDeliversBeforeItSearchesAgain) {
    resources = {{"Tree", {8.f, 0.f, 0.f}, AttackType::Wood}};
    Start();
    // The trace lists a state once per visit, not once per frame. Idle appears twice because it
    // leads two ways: with a load on to the container, and with an empty stack back to the search.
    const States trace = Trace(12.f);
    // (It found the tree in the start-up frame.)
    EXPECT_EQ(trace, (States{"helperMovementState", "helperAttackState", "idle",
                             "helperMoveToContainer", "idle", "helperTargetSearcherState"}));
    EXPECT_EQ(container->amountResource, 5) << "both stages of the tree, 2 and 3 pieces of wood";
    EXPECT_EQ(helper->HelperStack, 0);
    EXPECT_EQ(helper->AttackObject.get(), nullptr) << "the tree broke";
}

TEST_F(Worker, ALoadedHelperLeavesIdleAtOnceAndAnEmptyOneAfterOneSecond) {
    resources = {{"Tree", {8.f, 0.f, 0.f}, AttackType::Wood}};
    Start();
    ASSERT_TRUE(RunUntil("idle", 6.f));
    ASSERT_NE(helper->HelperStack, 0) << "the first stage's pieces landed during the strikes";
    // A single frame is enough here because the helper carries something; the one-second wait
    // measured below applies to an empty stack.
    Frames(1);
    EXPECT_EQ(State(), "helperMoveToContainer");

    ASSERT_TRUE(RunUntil("idle", 8.f));
    ASSERT_EQ(helper->HelperStack, 0);
    int idleFrames = 0;
    // The cap of 200 frames ends the loop if the helper never leaves idle; the checks after it
    // then fail instead of the test hanging.
    while (State() == "idle" && idleFrames < 200) {
        Frames(1);
        ++idleFrames;
    }
    // The lower bound forgives only rounding in the summed time. The upper one grants two extra
    // frames, since a transition can happen only on a frame boundary.
    EXPECT_GE(idleFrames * kFrame, 1.f - 1e-4f);
    EXPECT_LE(idleFrames * kFrame, 1.f + 2.f * kFrame);
    EXPECT_EQ(State(), "helperTargetSearcherState");
}

TEST_F(Worker, WalksAroundABuildingAndNeverLeavesTheMesh) {
    resources = {{"Tree", {12.f, 0.f, 0.f}, AttackType::Wood}};
    // The footprint covers x from 2 to 8 and z from -3 to 3, so a straight line along x to the
    // tree at 12 would cut through it.
    buildingAt = Vec3(5.f, 0.f, 0.f); // 6 x 6 m straight across the way
    containerAt = Vec3(-6.f, 0.f, 0.f);
    Start();
    bool reached = false;
    for (int f = 0; f < 1000 && !reached; ++f) {
        Frames(1);
        const Vec3 p = helper->transform().position();
        // A point is outside when it is at least 3 m from the centre on either axis: (5, 3.2)
        // passes on z alone, while (5, 1) fails on both.
        ASSERT_TRUE(std::abs(p.x - 5.f) >= 3.f || std::abs(p.z) >= 3.f)
            << "inside the building at frame " << f << ": " << p.x << ", " << p.z;
        Vec3 onMesh;
        ASSERT_TRUE(nav->FindNearestPoint(p, onMesh));
        // Height is zeroed on both points, so only a sideways departure from the mesh counts, not
        // a difference in y.
        ASSERT_LT(glm::distance(Vec3(p.x, 0.f, p.z), Vec3(onMesh.x, 0.f, onMesh.z)), 0.05f)
            << "off the mesh at frame " << f;
        reached = State() == "helperAttackState";
    }
    // The loop also ends after 1000 frames, so arrival has to be checked separately from the path.
    EXPECT_TRUE(reached);
    EXPECT_LT(DistanceTo(*placed[0]), kStop);
}

// --- The search.

struct SearchCase {
    const char* name;
    std::vector<HelperField::Spot> spots;
    const char* chosen; // nullptr: none
};

struct Search : HelperField, ::testing::WithParamInterface<SearchCase> {};

// Runs each case in two steps: first what the searcher picks, then, one frame later, whether the
// helper acts on that same pick.
TEST_P(Search, ChoosesTheNearestOfItsKindAndTheFirstListedOnATie) {
    resources = GetParam().spots;
    Start();
    // Searching by hand makes the result independent of where the countdown stands.
    searcher->SearchTarget();
    const platform::SceneObject* found = searcher->ClosestTarget();
    if (!GetParam().chosen) {
        EXPECT_EQ(found, nullptr);
        Frames(1);
        EXPECT_EQ(State(), "helperTargetSearcherState") << "nothing to walk to";
        // The checks below read the found object, so a case that expects none has to end here.
        return;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), GetParam().chosen);
    Frames(1);
    EXPECT_EQ(State(), "helperMovementState");
    ASSERT_NE(helper->AttackObject.get(), nullptr);
    EXPECT_EQ(helper->AttackObject->name(), GetParam().chosen);
}

// The two tie cases use the same pair, 16 in squared distance from the origin on either side, in
// opposite order; together they show that the listing decides and not the direction. The names
// double as test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Helpers, Search,
    ::testing::Values(SearchCase{"TheNearerTreeWins",
                                 {{"Far", {6.f, 0.f, 0.f}, AttackType::Wood},
                                  {"Near", {0.f, 0.f, 5.f}, AttackType::Wood}},
                                 "Near"},
                      SearchCase{"OnATieTheFirstListedWins",
                                 {{"East", {4.f, 0.f, 0.f}, AttackType::Wood},
                                  {"West", {-4.f, 0.f, 0.f}, AttackType::Wood}},
                                 "East"},
                      SearchCase{"OnATieTheFirstListedWinsTheOtherWayRound",
                                 {{"West", {-4.f, 0.f, 0.f}, AttackType::Wood},
                                  {"East", {4.f, 0.f, 0.f}, AttackType::Wood}},
                                 "West"},
                      SearchCase{"ANearerStoneIsPassedOver",
                                 {{"Stone", {1.f, 0.f, 0.f}, AttackType::Stone},
                                  {"Tree", {7.f, 0.f, 0.f}, AttackType::Wood}},
                                 "Tree"},
                      SearchCase{"OnlyOtherKindsFindNothing",
                                 {{"Stone", {1.f, 0.f, 0.f}, AttackType::Stone},
                                  {"Wheat", {0.f, 0.f, 2.f}, AttackType::Wheat}},
                                 nullptr},
                      SearchCase{"BeyondTheRadiusFindsNothing",
                                 {{"Tree", {0.f, 0.f, 31.f}, AttackType::Wood}},
                                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Worker, SearchesEveryFourTenthsOfASecondWhateverItsState) {
    // Starts with no resources, so the searches up to the late tree come back empty.
    Start();
    Frames(1);
    ASSERT_EQ(searcher->ClosestTarget(), nullptr);
    // A tree appearing now is seen at the next search, not before.
    world->engine.scene().BeginLoad();
    treeKind.Health = treeHealth;
    Resource("Late", {5.f, 0.f, 0.f}, AttackType::Wood);
    world->engine.scene().EndLoad();
    // Read after the tree is placed and before another frame runs, so it is exactly the time the
    // tree has to wait to be noticed.
    const float wait = searcher->currentTimer;
    ASSERT_GT(wait, 0.f);
    ASSERT_LE(wait, HelperTargetSearcher::searchCooldown);
    int frames = 0;
    while (!searcher->ClosestTarget() && frames < 100) {
        Frames(1);
        ++frames;
    }
    // The search runs in the frame that brings the timer to zero or below, so it comes up to one
    // frame late: with 0.39 s left and frames of 0.02 s it takes 20 frames, or 0.40 s.
    EXPECT_NEAR(frames * kFrame, wait, kFrame + 1e-4f);
    // The loop stops in the very frame of the search, whose last step sets the timer back to the
    // full cooldown, so the value has not yet begun to fall.
    EXPECT_FLOAT_EQ(searcher->currentTimer, HelperTargetSearcher::searchCooldown);
}

// --- A target lost on the way.

struct LostCase {
    const char* name;
    bool destroy; // else switched off
    States trace;
};

struct LostTarget : HelperField, ::testing::WithParamInterface<LostCase> {};

TEST_P(LostTarget, SendsTheHelperBackToIdleAndItSearchesAgainAfterOneSecond) {
    // Measured from the origin, Tree is the nearer one, 225 against 250 in squared distance, so
    // the helper sets out for it and Other remains as the second choice.
    resources = {{"Tree", {15.f, 0.f, 0.f}, AttackType::Wood},
                 {"Other", {-15.f, 0.f, 5.f}, AttackType::Wood}};
    Start();
    ASSERT_TRUE(RunUntil("helperMovementState", 1.f));
    Frames(25); // half-way
    // Makes sure the helper has not arrived yet; otherwise the loss would hit the striking and not
    // the walk.
    ASSERT_GT(DistanceTo(*placed[0]), kStop);
    if (GetParam().destroy)
        world->engine.scene().Destroy(*placed[0]);
    else
        placed[0]->SetActive(false);
    // The trace ends when the named state is reached; the three seconds are only a limit, and
    // leave room for the one-second wait in idle.
    const States trace = Trace(3.f, "helperTargetSearcherState");
    EXPECT_EQ(trace, GetParam().trace);
    EXPECT_EQ(helper->HelperStack, 0);
    // Entering the search state already searches, so one more frame is enough for the helper to
    // take the new target.
    Frames(1);
    ASSERT_NE(helper->AttackObject.get(), nullptr);
    EXPECT_EQ(helper->AttackObject->name(), "Other") << "the search finds the other tree";
}

// The two ways of losing a target differ by one state: a switched-off tree takes the helper
// straight from walking to idle, without the pass through helperAttackState.
INSTANTIATE_TEST_SUITE_P(
    Helpers, LostTarget,
    ::testing::Values(
        // With its target gone the walk is "on position" (no target), and the
        // walk's first transition is tested first: one frame of striking nothing.
        LostCase{"Destroyed",
                 true,
                 {"helperMovementState", "helperAttackState", "idle", "helperTargetSearcherState"}},
        LostCase{
            "SwitchedOff", false, {"helperMovementState", "idle", "helperTargetSearcherState"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Two conditions of one state at once: the first listed wins.

TEST_F(Worker, AtAContainerThatJustFilledUpItDeliversPastTheMaximum) {
    resources = {{"Tree", {8.f, 0.f, 0.f}, AttackType::Wood}};
    // The container stands within the stop distance of the place where the helper strikes, so it
    // has arrived as soon as it starts to carry. The ASSERT_LT below checks this.
    containerAt = Vec3(7.f, 0.f, 0.6f); // beside the tree
    containerMax = 4;
    Start();
    ASSERT_TRUE(RunUntil("helperMoveToContainer", 6.f));
    const std::int32_t load = helper->HelperStack;
    ASSERT_GT(load, 0);
    ASSERT_LT(glm::distance(helper->transform().position(), containerAt), kStop);
    // Filled only after the carrying has begun. Had it been full while the helper was still idle,
    // the helper would have gone to its free spot and this state would not have been entered.
    container->AddResource(4); // full now, and the helper is already there
    Frames(1);
    EXPECT_EQ(State(), "idle") << "delivery is tested before fullness";
    // The load is added whole to a container already at its maximum of 4; nothing is cut off or
    // left on the helper.
    EXPECT_EQ(container->amountResource, 4 + load);
    EXPECT_EQ(helper->HelperStack, 0);
}

TEST_F(Worker, AtTheFreeSpotWithRoomAgainItCheersFirstThenGoesBack) {
    resources = {{"Tree", {8.f, 0.f, 0.f}, AttackType::Wood}};
    freeSpotAt = Vec3(6.5f, 0.f, -1.f); // beside where it strikes
    containerMax = 1;
    Start();
    // One piece fills a container with a maximum of 1, and it does so before the first strike, so
    // the loaded helper heads for the free spot instead of the container.
    container->AddResource(1);
    ASSERT_TRUE(RunUntil("moveToStartPosition", 6.f));
    ASSERT_LT(DistanceTo(*freeSpot), kStop);
    // Now both conditions hold at once: the helper is at its spot and the container has room. The
    // trace shows which is tested first, as "happy" comes before the way back.
    container->ResourceClaim(); // room, while it is already at its spot
    const States trace = Trace(1.f, "helperMoveToContainer");
    EXPECT_EQ(trace, (States{"moveToStartPosition", "happy", "helperMoveToContainer"}));
}

// --- The full container.

TEST_F(Worker, AFullContainerSendsItToCheerAtItsFreeSpotUntilTheClaim) {
    resources = {{"Tree", {8.f, 0.f, 0.f}, AttackType::Wood},
                 {"Second", {8.f, 0.f, 4.f}, AttackType::Wood}};
    // A tree yields 5 pieces. The first load meets an empty container and is taken whole, 5
    // against a maximum of 3; the second load then finds no room.
    containerMax = 3;
    Start();
    // The first load fills the container past its maximum; the second finds it full.
    const States trace = Trace(30.f, "happy");
    EXPECT_EQ(trace,
              (States{"helperMovementState", "helperAttackState", "idle", "helperMoveToContainer",
                      "idle", "helperTargetSearcherState", "helperMovementState",
                      "helperAttackState", "idle", "moveToStartPosition", "happy"}));
    // Still the first load alone: the second one stays on the helper, as its stack shows further
    // down.
    EXPECT_EQ(container->amountResource, 5);
    EXPECT_LT(DistanceTo(*freeSpot), kStop);
    const auto* animator = helper->animator.get();
    EXPECT_TRUE(animator->GetBool(platform::Animator::StringToHash("Happy")));

    Frames(100);
    EXPECT_EQ(State(), "happy");
    EXPECT_TRUE(helper->isSleeping()) << "nothing to do until the container changes";
    EXPECT_TRUE(searcher->isSleeping());
    const std::int32_t load = helper->HelperStack;
    EXPECT_EQ(load, 5);

    container->ResourceClaim();
    // Checked before another frame runs, so it is the claim itself that wakes the helper and not a
    // later update.
    EXPECT_FALSE(helper->isSleeping());
    Frames(1);
    EXPECT_EQ(State(), "helperMoveToContainer");
    ASSERT_TRUE(RunUntil("idle", 10.f));
    EXPECT_EQ(container->amountResource, load) << "the whole load, past the maximum again";
    EXPECT_FALSE(animator->GetBool(platform::Animator::StringToHash("Happy")));
}

TEST_F(Worker, AContainerFillingUpOnTheWayTurnsItToTheFreeSpot) {
    resources = {{"Tree", {8.f, 0.f, 0.f}, AttackType::Wood}};
    // On the far side from the tree, so that ten frames after setting out the helper is still on
    // its way. Not having arrived, it is turned by the full container, unlike the helper that
    // already stood beside it.
    containerAt = Vec3(-12.f, 0.f, 0.f);
    containerMax = 4;
    Start();
    ASSERT_TRUE(RunUntil("helperMoveToContainer", 6.f));
    Frames(10);
    container->AddResource(4);
    Frames(1);
    EXPECT_EQ(State(), "moveToStartPosition");
    container->ResourceClaim();
    Frames(1);
    EXPECT_EQ(State(), "helperMoveToContainer") << "room again: back on the way";
}

// --- Configurations.

TEST_F(Worker, TheTutorialFlagPutsEveryHelperOnTheTutorialConfiguration) {
    Start();
    Corvane::GameData& data = *world->bootstrap->GameData();
    EXPECT_EQ(helper->CurrentHelperConfiguration(), &own);
    EXPECT_FLOAT_EQ(helper->CurrentHelperDamage(), own.Damage);

    data.IsTurorialHelper = true;
    // No frame runs between setting the flag and this check: the configuration is chosen at the
    // moment it is asked for, not stored at start.
    EXPECT_EQ(helper->CurrentHelperConfiguration(), &tutorial);
    EXPECT_FLOAT_EQ(helper->CurrentHelperDamage(), tutorial.Damage);
    world->engine.scene().BeginLoad();
    treeKind.Health = treeHealth;
    Resource("Tree", {15.f, 0.f, 0.f}, AttackType::Wood);
    world->engine.scene().EndLoad();
    ASSERT_TRUE(RunUntil("helperMovementState", 1.f));
    // Shows that the speed reaches the agent when a walk begins; the strike speed is likewise
    // checked only once the attack state is entered.
    EXPECT_FLOAT_EQ(agent->speed, tutorial.Speed);
    ASSERT_TRUE(RunUntil("helperAttackState", 5.f));
    EXPECT_FLOAT_EQ(helper->animator->speed, tutorial.AttackSpeedPercent);
    ASSERT_TRUE(RunUntil("idle", 2.f)) << "one strike of 50 breaks a tree of 30";

    // The swap writes the helper's own configuration; the flag still wins.
    swapObject->SetActive(true);
    // The swap happens while the flag is set, so the helper's own field and the configuration in
    // use differ here. Clearing the flag then exposes the swapped values, not the ones it started
    // with.
    EXPECT_EQ(helper->helperConfiguration.get(), &swapped);
    EXPECT_EQ(helper->CurrentHelperConfiguration(), &tutorial);
    data.IsTurorialHelper = false;
    EXPECT_EQ(helper->CurrentHelperConfiguration(), &swapped);
    ASSERT_TRUE(RunUntil("helperMoveToContainer", 1.f));
    EXPECT_FLOAT_EQ(agent->speed, swapped.Speed) << "read at the next walk";
    EXPECT_FLOAT_EQ(helper->animator->speed, 1.f) << "back to normal after striking";
}

// --- What the driver sees.

TEST_F(Worker, TheDriverSeesStateStackTargetAndContainer) {
    resources = {{"Tree", {8.f, 0.f, 0.f}, AttackType::Wood}};
    Start();
    ASSERT_TRUE(RunUntil("helperAttackState", 5.f));
    // By then the first stage's 2 pieces are on the helper but the tree still stands, so the stack
    // and the target can both be seen; nothing has been delivered, which leaves the container at
    // 0.
    Frames(30); // past the first strike's landing
    platform::Json json = HelpersJson(world->engine);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0]["path"], "WoodHelper");
    EXPECT_EQ(json[0]["active"], true);
    EXPECT_EQ(json[0]["state"], "helperAttackState");
    EXPECT_EQ(json[0]["stack"], 2);
    EXPECT_EQ(json[0]["target"], "Tree");
    EXPECT_EQ(json[0]["container"]["path"], "Container");
    EXPECT_EQ(json[0]["container"]["amount"], 0);
    EXPECT_EQ(json[0]["container"]["max"], 100);
    EXPECT_EQ(json[0]["container"]["full"], false);
}

} // namespace

namespace {

// --- Cost.

TEST_F(Worker, ASecondRoundOfWorkAllocatesNothingAndACheeringHelperIsAsleep) {
    resources = {{"First", {8.f, 0.f, 0.f}, AttackType::Wood},
                 {"Second", {8.f, 0.f, 3.f}, AttackType::Wood}};
    // The maximum of 6 leaves room after the first load of 5, so the second is delivered as well
    // and the total reaches 10.
    containerMax = 6;
    Start();
    ASSERT_TRUE(RunUntil("helperMoveToContainer", 6.f));
    ASSERT_TRUE(RunUntil("helperTargetSearcherState", 10.f)); // warm: one round done
    // Counted from after the first full round, so that memory taken on first use, such as buffers
    // growing to their working size, is not charged to the second.
    const std::uint64_t before = bench::AllocationCount();
    ASSERT_TRUE(RunUntil("helperAttackState", 8.f));
    ASSERT_TRUE(RunUntil("helperMoveToContainer", 8.f));
    ASSERT_TRUE(RunUntil("idle", 8.f));
    // Long enough for many searches to run out of work, which must not allocate either.
    Frames(200); // searching with nothing left in reach
    EXPECT_EQ(bench::AllocationCount() - before, 0u)
        << "walking, striking, carrying, delivering and searching";
    EXPECT_EQ(log->CountErrors(), 0u);
    EXPECT_EQ(container->amountResource, 10);

    // Lowering the maximum to the amount already held makes the container full without adding to
    // it, so the load from the third tree cannot be delivered.
    container->maxAmount = 10; // full: the next load waits at the free spot
    world->engine.scene().BeginLoad();
    Resource("Third", {-4.f, 0.f, 4.f}, AttackType::Wood);
    world->engine.scene().EndLoad();
    ASSERT_TRUE(RunUntil("happy", 20.f));
    // One more frame after the cheering state is reached, before both components are expected to
    // be asleep.
    Frames(1);
    EXPECT_TRUE(helper->isSleeping());
    EXPECT_TRUE(searcher->isSleeping());
}

} // namespace
