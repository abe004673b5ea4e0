// The building quest's arrow: it points at the nearest zone the player can pay
// for, lets go within a fifth of a second of one that can no longer be paid
// for, and ends for good when a search finds nothing affordable.

#include "QuestField.h"

#include "game/quests/OpenNewBuilding.h"

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

// The arrow aims one unit above a zone's position, so the expected point is raised by the same
// amount.
constexpr Vec3 kUp{0.f, 1.f, 0.f};

// Never finishes by itself, so it leaves the host only when something stops it.
platform::Routine Forever() {
    for (;;)
        co_await platform::NextFrame{};
}

// The prices let the wallet pick the zone: 5 wood pays for B alone, 10 wood for A or B, and 1
// stone for C alone.
struct BuildingArrow : QuestField {
    OpenNewBuilding quest;

    void SetUp() override {
        captureLog = true;
        StartQuests({{"A", 1, 1, {{ResourceType::Wood, 10}}},
                     {"B", 2, 1, {{ResourceType::Wood, 5}}},
                     {"C", 3, 1, {{ResourceType::Stone, 1}}}});
    }
    // The quest is a member of this fixture and is destroyed before the base, so its search
    // routine is stopped here, while the quest it works on still exists.
    void TearDown() override { host->StopAll(); }
    Zone& A() { return zones[0]; }
    Zone& B() { return zones[1]; }
    Zone& C() { return zones[2]; }
    // The arrow and the quest must agree: a visible arrow with the right point is not enough if
    // currentTarget is another zone. HasTarget fills the point, so it has to come before the
    // comparison.
    bool PointsAt(const Zone& z) const {
        Vec3 point;
        return arrow->shown() && arrow->HasTarget(point) && point == z.at + kUp &&
               quest.currentTarget.get() == z.controller;
    }
};

TEST_F(BuildingArrow, ItPointsAtTheNearestAffordableZoneAndLogsItsSearchAsInformation) {
    Give(ResourceType::Wood, 5);
    quest.InitializeQuest(engine(), 1);
    EXPECT_TRUE(PointsAt(B())) << "A is nearer but costs 10";

    int start = 0, count = 0;
    // Each comparison adds 0 or 1, so the sums count the lines whose whole text matches.
    for (const platform::LogLine& line : log->lines()) {
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
        start += line.text == "Start";
        count += line.text == "1";
    }
    EXPECT_EQ(start, 1);
    EXPECT_EQ(count, 1);

    // With 10 wood the nearer A is affordable too. A fresh search would choose it, so staying on B
    // shows that no search is made while the target can be paid for.
    Give(ResourceType::Wood, 5);
    RunFor(1.f);
    EXPECT_TRUE(PointsAt(B())) << "a pointed zone still affordable is kept";
}

TEST_F(BuildingArrow, ASearchThatFindsNothingAffordableEndsItUntilTheNextSetUp) {
    // No frame runs before the checks: the first search happens inside InitializeQuest, and the
    // routine is already over when it returns.
    quest.InitializeQuest(engine(), 1);
    EXPECT_EQ(host->runningRoutines(), 0u);
    EXPECT_FALSE(arrow->shown());

    // 50 wood would pay for A or B, but no routine is left to notice it.
    Give(ResourceType::Wood, 50);
    RunFor(1.f);
    EXPECT_FALSE(arrow->shown()) << "gathering later does not bring the arrow back";

    quest.InitializeQuest(engine(), 1);
    EXPECT_TRUE(PointsAt(A()));
}

TEST_F(BuildingArrow, AZoneThatCanNoLongerBePaidForIsLetGoWithinAFifthOfASecond) {
    for (const bool stoneHeld : {true, false}) {
        SCOPED_TRACE(stoneHeld ? "another zone affordable" : "none affordable");
        Give(ResourceType::Wood, 10);
        if (stoneHeld) Give(ResourceType::Stone, 1);
        quest.InitializeQuest(engine(), 1);
        ASSERT_TRUE(PointsAt(A()));
        Run(2);

        counters->ReduceMoney(ResourceType::Wood, 10);
        // The limit of 10 frames, 0.625 s, keeps the loop from hanging if the arrow never moves,
        // and is long enough for the time check below to fail.
        int frames = 0;
        while (PointsAt(A()) && frames < 10) {
            Run(1);
            ++frames;
        }
        // One frame is added because the routine can resume only on a frame. The bound is 0.2625
        // s, so 4 frames (0.25 s) pass and 5 (0.3125 s) do not.
        EXPECT_LE(static_cast<float>(frames) * kDt, 0.2f + kDt);
        if (stoneHeld) {
            // The loop stops at the first frame in which A is no longer the target, so finding C
            // here rules out a hidden frame in between.
            EXPECT_TRUE(PointsAt(C())) << "moved at that same resumption, never seen hidden";
            EXPECT_EQ(host->runningRoutines(), 1u);
        } else {
            EXPECT_FALSE(arrow->shown());
            EXPECT_FALSE(quest.currentTarget);
            EXPECT_EQ(host->runningRoutines(), 0u);
        }
        // The second pass must start with no routine, no stone and no arrow. The wood was already
        // taken back above.
        host->StopAll();
        counters->ReduceMoney(ResourceType::Stone, Count(ResourceType::Stone));
        arrow->DisableArrow();
    }
}

TEST_F(BuildingArrow, ABoughtZoneIsLeftForTheNextAndCompletionStopsTheHostAndHidesTheArrow) {
    Give(ResourceType::Wood, 15);
    quest.InitializeQuest(engine(), 2);
    ASSERT_TRUE(PointsAt(A()));
    A().controller->TryToBuyZone(); // 5 wood left: B is still affordable
    // Four frames, 0.25 s, are enough for the next look at the target after the purchase.
    RunFor(0.25f);
    EXPECT_TRUE(PointsAt(B()));
    EXPECT_FALSE(quest.IsQuestCompleted());

    host->ActivateCoroutine(Forever()); // another routine on the host
    // This spends the last 5 wood and is the second of the two purchases asked for at set-up.
    B().controller->TryToBuyZone();
    EXPECT_TRUE(quest.IsQuestCompleted());
    quest.QuestCompleted();
    EXPECT_EQ(host->runningRoutines(), 0u) << "every routine of the host";
    EXPECT_FALSE(arrow->shown());
}

TEST_F(BuildingArrow, TheNearestZoneIsTheFirstOfEquallyNearOnes) {
    // Binding alone gives the quest its engine without starting a search, so GetClosestEnemy can
    // be called directly.
    quest.Bind(engine());
    BuyZoneController* a = A().controller;
    BuyZoneController* b = B().controller;
    BuyZoneController* c = C().controller;
    struct Case {
        Vec3 player;
        std::vector<BuyZoneController*> zones;
        BuyZoneController* nearest;
    };
    // The first two rows use the same distances with the list turned round, so only the order
    // decides. The next two put the nearest zone last, which a plain "take the first" would get
    // wrong. An empty list gives null.
    const Case cases[] = {
        {Vec3(15.f, 0.f, 0.f), {a, b}, a},   {Vec3(15.f, 0.f, 0.f), {b, a}, b},
        {Vec3(0.f, 0.f, 0.f), {c, b, a}, a}, {Vec3(26.f, 0.f, 0.f), {a, b, c}, c},
        {Vec3(0.f, 0.f, 0.f), {}, nullptr},
    };
    for (const Case& k : cases) {
        player->transform().SetPosition(k.player);
        EXPECT_EQ(quest.GetClosestEnemy(k.zones), k.nearest)
            << "player at x " << k.player.x << ", " << k.zones.size() << " zones";
    }
}

} // namespace
