/*
 * Walks agents through small scenes made in code and checks both where they end and what happens
 * on the way. A test typically lays ground, builds the mesh, adds agents, runs a frame and then
 * sets destinations. The lambdas given to RunUntil do two jobs: they sample every frame and tell
 * when to stop. Distance limits leave some slack because the mesh is made of voxels and the crowd
 * steers approximately.
 */
#include "NavFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace platform;
using namespace platform::test;

using NavAgentWalk = Yard;

// Samples each frame, because the end position alone would not show a cut through the wall or a
// body facing the wrong way.
TEST_F(NavAgentWalk, WalksAroundAWallToATargetBehindItFacingTheWayItWalksAndStopsNearIt) {
    BuildYard();
    NavAgent& a = Agent({0.f, 0.f, -6.f}, 3.f);
    a.stoppingDistance = 1.f;
    const Vec3 target{0.f, 0.f, 6.f};
    engine.RunFrame(1.f / 60.f);
    ASSERT_TRUE(a.SetDestination(target));

    float travelled = 0.f, worstFacing = 0.f;
    int facingSamples = 0;
    Vec3 last = a.transform().position();
    const float t = RunUntil(30.f, [&] {
        const Vec3 p = a.transform().position();
        EXPECT_GT(DistanceToWall(p), 0.f) << "walked into the wall at " << p.x << " " << p.z;
        travelled += Flat(p, last);
        last = p;
        const Vec3 v = a.velocity();
        // Below 2.7 m/s, nine tenths of full speed, the agent is starting, braking or dodging, and
        // its direction says little about its facing.
        if (glm::length(Vec2(v.x, v.z)) > 0.9f * a.speed) {
            // At full speed the object faces where it walks (it may still be finishing a turn).
            worstFacing =
                std::max(worstFacing, math::Angle(a.transform().forward(), Vec3(v.x, 0.f, v.z)));
            ++facingSamples;
        }
        return a.hasArrived();
    });
    ASSERT_TRUE(a.hasArrived()) << "still " << a.remainingDistance() << " m to go";
    const Vec3 end = a.transform().position();
    // Bounded on both sides: within 1 m plus tolerance, but not nearer than 0.7 m, which would
    // mean the stopping distance was ignored.
    EXPECT_LE(Flat(end, target), a.stoppingDistance + NavAgent::kArrivalTolerance + 0.05f);
    EXPECT_GT(Flat(end, target), a.stoppingDistance - 0.3f) << "stops at the stopping distance";
    // Straight ahead it would walk 12 m less the 1 m stopping distance, so more than 20 m has to
    // be a detour.
    EXPECT_GT(travelled, 2.f * 10.f) << "went around the wall, not through it";
    // Time multiplied by speed is the farthest it could have come; the 2 % covers rounding.
    EXPECT_GE(t * a.speed, travelled * 0.98f) << "never faster than its speed";
    // Without samples `worstFacing` would stay 0 and the next check would pass for nothing.
    EXPECT_GT(facingSamples, 60);
    EXPECT_LT(worstFacing, 30.f);
    EXPECT_NEAR(end.y, 0.f, 0.05f) << "on the ground";

    // Arrived: it stands.
    Run(1.f);
    EXPECT_LT(Flat(a.transform().position(), end), 0.01f);
    EXPECT_EQ(a.velocity(), Vec3(0.f));
}

// Runs three ways of standing through the same sequence of walking, holding and releasing, so they
// are held to the same limits.
TEST_F(NavAgentWalk, AnAgentThatMayNotWalkStandsAndWalksOnWhenAllowed) {
    struct Case {
        const char* what;
        void (*hold)(NavAgent&);
        void (*release)(NavAgent&);
    };
    const Case cases[] = {
        {"speed 0", [](NavAgent& a) { a.speed = 0.f; }, [](NavAgent& a) { a.speed = 3.f; }},
        {"stopped", [](NavAgent& a) { a.SetStopped(true); },
         [](NavAgent& a) { a.SetStopped(false); }},
        {"disabled", [](NavAgent& a) { a.SetEnabled(false); },
         [](NavAgent& a) {
             a.SetEnabled(true);
             EXPECT_FALSE(a.hasDestination()) << "a disabled agent forgets its path";
             EXPECT_TRUE(a.SetDestination({0.f, 0.f, -15.f}));
         }},
    };
    Ground();
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    float x = -15.f;
    for (const Case& c : cases) {
        NavAgent& a = Agent({x, 0.f, 15.f}, 3.f, c.what);
        // Each case gets its own lane, at x -15, -5 and 5, because agents of earlier cases stay in
        // the scene and keep walking.
        x += 10.f;
        engine.RunFrame(1.f / 60.f);
        // The 30 m take 10 s at 3 m/s, so an agent is still far from its goal during the 3.5 s its
        // case lasts.
        ASSERT_TRUE(a.SetDestination({a.transform().position().x, 0.f, -15.f}));
        Run(0.5f);
        const Vec3 moving = a.transform().position();
        ASSERT_LT(moving.z, 15.f - 0.5f) << c.what << ": walks at first";
        c.hold(a);
        Run(2.f);
        const Vec3 held = a.transform().position();
        EXPECT_LT(Flat(held, moving), 0.05f) << c.what << ": stands";
        c.release(a);
        Run(1.f);
        EXPECT_LT(a.transform().position().z, held.z - 1.f) << c.what << ": walks on";
    }
}

// The destination is accepted although the agent cannot walk; Step holds it and puts it back after
// each crowd update, so the limits can be this tight.
TEST_F(NavAgentWalk, AnAgentWithSpeedZeroFromTheStartNeverMoves) {
    Ground();
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    NavAgent& a = Agent({2.f, 0.f, 2.f}, 0.f);
    const Quat facing = a.transform().rotation();
    engine.RunFrame(1.f / 60.f);
    ASSERT_TRUE(a.SetDestination({-10.f, 0.f, -10.f}));
    Run(3.f);
    EXPECT_LT(Flat(a.transform().position(), {2.f, 0.f, 2.f}), 1e-4f);
    EXPECT_LT(math::Angle(a.transform().rotation(), facing), 1e-3f);
}

// Both walk the same line in opposite directions, so without avoidance their distance would drop
// to about 0 in the middle.
TEST_F(NavAgentWalk, TwoAgentsWalkingHeadOnPassEachOtherWithoutMeeting) {
    Ground();
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    NavAgent& a = Agent({0.f, 0.f, -8.f}, 3.f, "a");
    NavAgent& b = Agent({0.f, 0.f, 8.f}, 3.f, "b");
    engine.RunFrame(1.f / 60.f);
    ASSERT_TRUE(a.SetDestination({0.f, 0.f, 8.f}));
    ASSERT_TRUE(b.SetDestination({0.f, 0.f, -8.f}));
    float closest = 1e9f;
    RunUntil(20.f, [&] {
        closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
        return a.hasArrived() && b.hasArrived();
    });
    EXPECT_TRUE(a.hasArrived());
    EXPECT_TRUE(b.hasArrived());
    // Less than the sum of the radii is allowed, since avoidance steers agents apart but does not
    // promise full clearance.
    EXPECT_GT(closest, (a.radius + b.radius) * 0.7f) << "they walked through each other";
}

// The avoidance samples few velocities a frame: a ring of agents all crossing
// the middle to the opposite side still reaches its goals without anyone
// walking through anyone else on the way.
TEST_F(NavAgentWalk, ARingOfAgentsSwappingSidesThroughTheMiddleArrivesWithoutOverlapping) {
    Ground();
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    constexpr int kAgents = 10;
    constexpr float kRing = 7.f;
    std::vector<NavAgent*> agents;
    std::vector<Vec3> goals;
    for (int i = 0; i < kAgents; ++i) {
        // Ten agents stand 36 degrees apart, about 4.3 m from their neighbours. Agent 0 starts at
        // x 7 and heads for x -7, so all the straight lines cross at the centre.
        const float angle = 6.2831853f * static_cast<float>(i) / kAgents;
        const Vec3 at{kRing * std::cos(angle), 0.f, kRing * std::sin(angle)};
        agents.push_back(&Agent(at, 3.f, "ring"));
        goals.push_back(-at);
    }
    engine.RunFrame(1.f / 60.f);
    for (int i = 0; i < kAgents; ++i)
        ASSERT_TRUE(agents[i]->SetDestination(goals[i]));
    float closest = 1e9f;
    RunUntil(30.f, [&] {
        bool all = true;
        for (int i = 0; i < kAgents; ++i) {
            all = all && agents[i]->hasArrived();
            // Starting after i measures each of the 45 pairs once per frame.
            for (int j = i + 1; j < kAgents; ++j)
                closest = std::min(closest, Flat(agents[i]->transform().position(),
                                                 agents[j]->transform().position()));
        }
        return all;
    });
    for (int i = 0; i < kAgents; ++i) {
        EXPECT_TRUE(agents[i]->hasArrived()) << "agent " << i;
        EXPECT_LT(Flat(agents[i]->transform().position(), goals[i]), 1.5f) << "agent " << i;
    }
    EXPECT_GT(closest, 2.f * agents[0]->radius * 0.7f) << "agents walked through each other";
}

TEST_F(NavAgentWalk, TwoAgentsSentToOnePointDoNotEndUpOnIt) {
    Ground();
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    NavAgent& a = Agent({-5.f, 0.f, 0.f}, 3.f, "a");
    NavAgent& b = Agent({5.f, 0.f, 0.f}, 3.f, "b");
    engine.RunFrame(1.f / 60.f);
    ASSERT_TRUE(a.SetDestination({0.f, 0.f, 5.f}));
    ASSERT_TRUE(b.SetDestination({0.f, 0.f, 5.f}));
    // The walk of about 7.1 m takes under 3 s, which leaves time to settle. Arrival is not asked
    // for, because the second agent may find the spot taken.
    Run(8.f);
    EXPECT_GT(Flat(a.transform().position(), b.transform().position()),
              (a.radius + b.radius) * 0.7f);
    EXPECT_LT(Flat(a.transform().position(), {0.f, 0.f, 5.f}), 2.f);
    EXPECT_LT(Flat(b.transform().position(), {0.f, 0.f, 5.f}), 2.f);
}

TEST_F(NavAgentWalk, ADestinationOffTheMeshIsWalkedToItsNearestPoint) {
    BuildYard();
    NavAgent& a = Agent({0.f, 0.f, -6.f}, 4.f);
    engine.RunFrame(1.f / 60.f);
    EXPECT_FALSE(a.SetDestination({80.f, 0.f, 0.f})) << "nothing of the mesh near it";
    EXPECT_FALSE(a.hasDestination());
    ASSERT_TRUE(a.SetDestination({2.f, 0.f, -0.2f})) << "inside the wall";
    // The near face of the wall is at z -0.5 and the mesh ends one agent radius before it, at z -1
    // for 0.5 m. The tolerance covers the voxel steps of the mesh border.
    EXPECT_NEAR(a.steeringTarget().z, -0.5f - nav.settings().agentRadius, 0.45f);
    RunUntil(10.f, [&] { return a.hasArrived(); });
    ASSERT_TRUE(a.hasArrived());
    // Compared with the snapped target, since the point asked for lies inside the wall.
    EXPECT_LT(Flat(a.transform().position(), a.steeringTarget()), 0.2f);
}

TEST_F(NavAgentWalk, RemainingDistanceFollowsThePathAndMovesFromOutsidePlaceTheAgent) {
    BuildYard();
    NavAgent& a = Agent({0.f, 0.f, -6.f}, 3.f);
    EXPECT_EQ(a.remainingDistance(), 0.f);
    engine.RunFrame(1.f / 60.f);
    ASSERT_TRUE(a.SetDestination({0.f, 0.f, 6.f}));
    // The crowd plans during its update, so a frame has to pass before there is a path to measure.
    engine.RunFrame(1.f / 60.f);
    std::vector<Vec3> corners;
    // Gives a second measure of the same route, through the service's own query instead of the
    // agent's corridor.
    ASSERT_TRUE(nav.CalculatePath(a.transform().position(), {0.f, 0.f, 6.f}, corners));
    float path = 0.f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        path += glm::distance(corners[i - 1], corners[i]);
    ASSERT_TRUE(a.hasPath());
    EXPECT_NEAR(a.remainingDistance(), path, 0.5f);
    EXPECT_GT(a.remainingDistance(), 12.f) << "along the path, not the straight line";

    // Teleported from outside: the agent continues from there.
    a.transform().SetPosition({-12.f, 0.f, 4.f});
    // Step finds the transform away from where it last wrote it and warps the agent; the
    // destination has to survive that.
    RunUntil(10.f, [&] { return a.hasArrived(); });
    EXPECT_TRUE(a.hasArrived());
    EXPECT_LT(Flat(a.transform().position(), {0.f, 0.f, 6.f}), 0.2f);
}

TEST_F(NavAgentWalk, AgentsEnabledBeforeTheMeshIsBuiltArePlacedByTheBuild) {
    Ground();
    Wall();
    NavAgent& a = Agent({3.f, 0.f, -3.f});
    engine.RunFrame(1.f / 60.f);
    EXPECT_FALSE(a.isOnNavMesh());
    // The agent is registered, but there is no crowd to take a target yet.
    EXPECT_FALSE(a.SetDestination({3.f, 0.f, 3.f}));
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    EXPECT_TRUE(a.isOnNavMesh());
    ASSERT_TRUE(a.SetDestination({3.f, 0.f, 3.f}));
    // Built again (say, after a house went up): the agent keeps walking to where it was going.
    Run(0.5f);
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    EXPECT_TRUE(a.hasDestination());
    RunUntil(10.f, [&] { return a.hasArrived(); });
    EXPECT_LT(Flat(a.transform().position(), {3.f, 0.f, 3.f}), 0.2f);
}

TEST_F(NavAgentWalk, AnAgentFarFromTheMeshIsNotPlacedAndSaysSo) {
    Ground({10.f, 0.f, 10.f});
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    // Has to exist before the agent, whose failed placement is logged as soon as it is created.
    LogCapture log(engine.log());
    NavAgent& a = Agent({100.f, 0.f, 0.f});
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_TRUE(log.ContainsError("no navigation mesh near"));
    Run(0.5f);
    // Exact equality holds because Step never writes the transform of an unplaced agent.
    EXPECT_EQ(a.transform().position(), Vec3(100.f, 0.f, 0.f));
}

TEST_F(NavAgentWalk, AnAgentTurnsNoFasterThanItsAngularSpeed) {
    Ground();
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    NavAgent& a = Agent({0.f, 0.f, 0.f}, 2.f);
    a.angularSpeed = 90.f;
    engine.RunFrame(1.f / 60.f);
    ASSERT_TRUE(a.SetDestination({0.f, 0.f, -10.f})); // straight behind it
    Quat previous = a.transform().rotation();
    float worstStep = 0.f;
    const float t = RunUntil(5.f, [&] {
        const Quat now = a.transform().rotation();
        worstStep = std::max(worstStep, math::Angle(previous, now));
        previous = now;
        // Being within 1 degree ends the turn after 179 degrees, about 1.99 s, which is why the
        // lower bound on the time is 1.9 s.
        return math::Angle(a.transform().forward(), Vec3(0.f, 0.f, -1.f)) < 1.f;
    });
    // One frame of 1/60 s at 90 degrees per second allows 1.5 degrees; the rest is rounding.
    EXPECT_LE(worstStep, 90.f / 60.f + 0.01f);
    EXPECT_GE(t, 1.9f) << "half a turn at 90 degrees per second takes about 2 s";
    EXPECT_LT(t, 2.5f);
}

// The stander has no destination, so Step holds it, right on the straight line of the walker.
TEST_F(NavAgentWalk, AStandingAgentIsWalkedAroundNotPushedAside) {
    Ground();
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    NavAgent& stander = Agent({0.f, 0.f, 0.f}, 3.f, "stander");
    NavAgent& walker = Agent({0.f, 0.f, -6.f}, 3.f, "walker");
    engine.RunFrame(1.f / 60.f);
    ASSERT_TRUE(walker.SetDestination({0.f, 0.f, 6.f}));
    float closest = 1e9f;
    RunUntil(10.f, [&] {
        closest = std::min(closest, Flat(walker.transform().position(), {0.f, 0.f, 0.f}));
        return walker.hasArrived();
    });
    EXPECT_TRUE(walker.hasArrived());
    EXPECT_GT(closest, (walker.radius + stander.radius) * 0.8f);
    // A millimetre is enough, since a held agent is put back after each update and pushes cannot
    // add up.
    EXPECT_LT(Flat(stander.transform().position(), {0.f, 0.f, 0.f}), 1e-3f);
}
