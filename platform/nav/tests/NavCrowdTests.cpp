// The crowd's size and its walkers that meet where there is no room to pass.
#include "NavFixture.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::test;

using NavCrowd = Yard;

TEST_F(NavCrowd, HoldsEveryAgentOfTheSceneSwitchedOnOrNotBeyondTheSettingsMinimum) {
    Ground({80.f, 0.f, 80.f});
    const int count = nav.settings().maxAgents + 44;
    std::vector<NavAgent*> agents;
    for (int i = 0; i < count; ++i) {
        NavAgent& a = Agent({-36.f + 1.2f * static_cast<float>(i % 60), 0.f,
                             -36.f + 1.2f * static_cast<float>(i / 60)});
        // Every other one waits switched off, as an unbought house's people do.
        if (i % 2) a.SetEnabled(false);
        agents.push_back(&a);
    }
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    EXPECT_GE(nav.capacity(), count);
    for (NavAgent* a : agents)
        a->SetEnabled(true);
    engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(nav.unplacedCount(), 0);
    for (NavAgent* a : agents)
        EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavCrowd, AnAgentBeyondTheCrowdsRoomLogsAnErrorAndIsCounted) {
    NavMeshSettings small;
    small.maxAgents = 1;
    nav.SetSettings(small);
    Ground();
    ASSERT_TRUE(nav.Build(NavMeshService::CollectGeometry(engine.scene())).ok);
    ASSERT_EQ(nav.capacity(), 1);
    LogCapture log(engine.log());
    NavAgent& first = Agent({0.f, 0.f, 0.f});
    NavAgent& second = Agent({2.f, 0.f, 0.f}, 3.f, "second");
    EXPECT_TRUE(first.isOnNavMesh());
    EXPECT_FALSE(second.isOnNavMesh());
    EXPECT_EQ(nav.unplacedCount(), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("'second'"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("full"), std::string::npos) << log.lines()[0].text;
}

// Two walkers meet head-on in a lane just wide enough for both, and four more
// cross one another at the lane's mouth: everyone reaches its end, and nobody
// goes long without headway.
TEST_F(NavCrowd, WalkersMeetingInANarrowLaneAllGetThrough) {
    if (const char* off = std::getenv("NAV_NO_STALLS"); off && *off) {
        NavMeshSettings s;
        s.stallReplanSeconds = 1e9f;
        nav.SetSettings(s);
    }
    Ground();
    // The lane: 2.4 m between two walls 14 m long, 1.4 m of it walkable.
    Box({0.f, 1.f, -1.7f}, {14.f, 2.f, 1.f}, "north");
    Box({0.f, 1.f, 1.7f}, {14.f, 2.f, 1.f}, "south");
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    struct Walk {
        Vec3 from, to;
    };
    // clang-format off
    const Walk walks[] = {{{-9.f, 0.f, 0.f}, {11.f, 0.f, 2.f}},  {{9.f, 0.f, 0.f}, {-11.f, 0.f, 2.f}},
                          {{-11.f, 0.f, 0.f}, {11.f, 0.f, -2.f}}, {{11.f, 0.f, 0.f}, {-11.f, 0.f, -2.f}},
                          {{-10.f, 0.f, 4.f}, {-10.f, 0.f, -4.f}}, {{10.f, 0.f, -4.f}, {10.f, 0.f, 4.f}}};
    // clang-format on
    std::vector<NavAgent*> agents;
    for (const Walk& w : walks) {
        NavAgent& a = Agent(w.from, 2.f, "walker");
        a.radius = 0.3f;
        agents.push_back(&a);
    }
    engine.RunFrame(1.f / 60.f);
    for (std::size_t i = 0; i < agents.size(); ++i)
        ASSERT_TRUE(agents[i]->SetDestination(walks[i].to));
    RunUntil(60.f, [&] {
        for (const NavAgent* a : agents)
            if (!a->hasArrived()) return false;
        return true;
    });
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->hasArrived())
            << "walker " << i << " at " << agents[i]->transform().position().x;
        EXPECT_LT(agents[i]->longestStall(), 10.f) << "walker " << i;
    }
}

// A long way is walked in legs: the remaining distance still runs to the far
// end, and the walker arrives there without slowing to a stop between legs.
TEST_F(NavCrowd, ALongWayIsWalkedInLegsToItsEnd) {
    Ground({80.f, 0.f, 80.f});
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    NavAgent& a = Agent({-35.f, 0.f, -35.f}, 3.f);
    engine.RunFrame(1.f / 60.f);
    const Vec3 end{35.f, 0.f, 35.f};
    ASSERT_TRUE(a.SetDestination(end));
    engine.RunFrame(1.f / 60.f);
    EXPECT_NEAR(a.remainingDistance(), Flat(a.transform().position(), end), 0.5f);
    float slowest = 1e9f;
    const float t = RunUntil(60.f, [&] {
        const float left = Flat(a.transform().position(), end);
        if (left > 3.f && left < 95.f) slowest = std::min(slowest, glm::length(a.velocity()));
        return a.hasArrived();
    });
    ASSERT_TRUE(a.hasArrived());
    EXPECT_LT(Flat(a.transform().position(), end), 0.2f);
    EXPECT_GT(slowest, 0.8f * a.speed) << "it slowed down on the way";
    EXPECT_LT(t, 99.f / a.speed + 3.f);
}
