// The crowd's size, its walkers that meet where there is no room to pass, and
// throngs far from the focus.
#include "NavFixture.h"

#include "platform/core/Log.h"
#include "platform/nav/NavFocus.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

namespace {

// A throng of walkers in close order crossing the open ground, far from the
// crowd's focus, with the crowd updating a walker in company on one frame of
// `coastEvery`.
struct Throng : Yard {
    void TestBody() override {}
    struct Outcome {
        std::vector<Vec3> at; // where each walker ended
        float lastArrival = 0.f;
        float closest = 1e9f; // metres between the centres of the nearest two, over the run
        bool allArrived = false;
        std::uint64_t coasted = 0;
    };
    Outcome Play(int coastEvery) {
        NavMeshSettings s;
        s.coastEvery = coastEvery;
        nav.SetSettings(s);
        Ground({80.f, 0.f, 80.f});
        SceneObject& focus = engine.scene().CreateObject("focus");
        focus.transform().SetPosition({-38.f, 0.f, -38.f});
        focus.AddComponent<NavFocus>().avoidanceRange = 5.f;
        EXPECT_TRUE(nav.Build(engine.scene()).ok);
        std::vector<NavAgent*> agents;
        for (int i = 0; i < 12; ++i) {
            const Vec3 from{-20.f + 0.7f * static_cast<float>(i % 3), 0.f,
                            -1.2f + 0.7f * static_cast<float>(i / 3)};
            NavAgent& a = Agent(from, 2.f, "walker");
            a.radius = 0.3f;
            agents.push_back(&a);
        }
        engine.RunFrame(1.f / 60.f);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const Vec3 from = agents[i]->transform().position();
            EXPECT_TRUE(agents[i]->SetDestination({from.x + 36.f, 0.f, -from.z}));
        }
        Outcome out;
        out.lastArrival = RunUntil(60.f, [&] {
            for (std::size_t i = 0; i < agents.size(); ++i)
                for (std::size_t j = i + 1; j < agents.size(); ++j)
                    out.closest = std::min(out.closest, Flat(agents[i]->transform().position(),
                                                             agents[j]->transform().position()));
            for (const NavAgent* a : agents)
                if (!a->hasArrived()) return false;
            return true;
        });
        out.allArrived = true;
        for (const NavAgent* a : agents) {
            out.allArrived = out.allArrived && a->hasArrived();
            out.at.push_back(a->transform().position());
        }
        out.coasted = nav.coastedCount();
        return out;
    }
};

} // namespace

// Coasting between updates leaves a throng's walk as it was: everyone arrives
// about as soon, the walkers keep about as far apart, and the same run comes
// out the same to the bit.
TEST(NavThrong, FarFromTheFocusAThrongCoastsBetweenUpdatesAndWalksAsItWouldUpdatedEveryFrame) {
    Throng full, coasting, again;
    const Throng::Outcome every = full.Play(1);
    const Throng::Outcome turns = coasting.Play(2);
    const Throng::Outcome repeat = again.Play(2);
    ASSERT_TRUE(every.allArrived);
    EXPECT_EQ(every.coasted, 0u);
    EXPECT_GT(turns.coasted, 1000u) << "the throng did not coast";
    EXPECT_TRUE(turns.allArrived);
    EXPECT_LT(turns.lastArrival, every.lastArrival * 1.1f + 0.5f);
    EXPECT_GT(turns.closest, every.closest * 0.85f);
    ASSERT_EQ(turns.at.size(), repeat.at.size());
    for (std::size_t i = 0; i < turns.at.size(); ++i)
        EXPECT_EQ(std::memcmp(&turns.at[i], &repeat.at[i], sizeof(Vec3)), 0) << "walker " << i;
}
