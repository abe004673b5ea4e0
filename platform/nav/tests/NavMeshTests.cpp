/*
 * Tests how NavMeshService turns ground and obstacles into a walkable mesh and answers queries on
 * it. Most tests place objects first, then call nav.Build, and only then ask for paths or nearest
 * points; an obstacle changed after a build is followed by another build before the next query.
 * The last test instead has the engine build meshes as scenes load. Expected positions are worked
 * out from the yard's dimensions and the agent radius in the service's settings, with slack for
 * the mesh's cell size.
 */
#include "NavFixture.h"

#include <gmock/gmock.h>

using namespace platform;
using namespace platform::test;

using NavMesh = Yard;

TEST_F(NavMesh, WithoutWalkableGroundTheBuildFailsAndSaysWhy) {
    Wall();
    const NavMeshBuildStatus s = nav.Build(engine.scene());
    EXPECT_FALSE(s.ok);
    EXPECT_THAT(s.error, ::testing::HasSubstr("NavSurface"));
    EXPECT_FALSE(nav.hasMesh());
    Vec3 p;
    EXPECT_FALSE(nav.FindNearestPoint({0.f, 0.f, 0.f}, p));
}

TEST_F(NavMesh, ThePathBehindAWallGoesAroundItsEndKeepingTheAgentRadius) {
    BuildYard();
    std::vector<Vec3> corners;
    // Start and goal mirror each other across the wall's middle, so both ways round are equally
    // long and the checks below accept either side.
    ASSERT_TRUE(nav.CalculatePath({0.f, 0.f, -6.f}, {0.f, 0.f, 6.f}, corners));
    ASSERT_GE(corners.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(corners.front().z, -6.f, 0.05f);
    EXPECT_NEAR(corners.back().z, 6.f, 0.05f);
    float length = 0.f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += glm::distance(corners[i - 1], corners[i]);
        // Segments sampled along their length stay clear of the grown wall.
        for (float f = 0.f; f <= 1.f; f += 0.05f) {
            const Vec3 p = glm::mix(corners[i - 1], corners[i], f);
            // The outline is simplified by up to edgeMaxError cells, which cuts corners.
            EXPECT_GT(DistanceToWall(p), nav.settings().agentRadius -
                                             nav.settings().edgeMaxError * nav.settings().cellSize)
                << p.x << " " << p.z;
        }
    }
    // Around an end: at least twice the diagonal to (8.5, 0).
    EXPECT_GT(length, 2.f * std::sqrt(8.5f * 8.5f + 36.f) - 0.5f);
    // Passing the end at x = 8.5 gives about 20.8 m and at x = 9.5 about 22.5 m. With the slack
    // the path must measure between about 20.3 and 23.5 m, so a needless detour fails as well as a
    // shortcut.
    EXPECT_LT(length, 2.f * std::sqrt(9.5f * 9.5f + 36.f) + 1.f);
}

TEST_F(NavMesh, APointOffTheMeshMapsToTheNearestPointOnIt) {
    Ground();
    Wall();
    Box({10.f, 1.f, 10.f}, {2.f, 2.f, 2.f}).shape = NavObstacleShape::Cylinder;
    // The cylinder was created under Box's default name, so that name finds it again. Its radius
    // of 2 puts its edge at z = 12, where the third case expects the agent radius to begin.
    engine.scene().Find("box")->GetComponent<NavObstacle>()->radius = 2.f;
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    const float r = nav.settings().agentRadius;
    const float cell = nav.settings().cellSize;
    struct Case {
        const char* what;
        Vec3 point;
        Vec3 expected;
        float tolerance;
    };
    // Each expected point is the obstacle's face or the ground's edge, moved by the agent radius
    // onto walkable ground. Those results may be off by a cell or two; the point above open ground
    // only has to drop straight down, hence its tighter tolerance.
    const Case cases[] = {
        {"inside the wall, near its +z face", {0.f, 0.f, 0.3f}, {0.f, 0.f, 0.5f + r}, cell * 1.5f},
        {"inside the wall, near its -z face",
         {3.f, 0.f, -0.2f},
         {3.f, 0.f, -0.5f - r},
         cell * 1.5f},
        {"inside the cylinder", {10.f, 0.f, 11.f}, {10.f, 0.f, 12.f + r}, cell * 1.5f},
        {"beyond the ground's edge", {23.f, 0.f, 0.f}, {20.f - r, 0.f, 0.f}, cell * 2.f},
        {"above the ground", {-5.f, 3.f, -5.f}, {-5.f, 0.f, -5.f}, 0.05f},
    };
    for (const Case& c : cases) {
        Vec3 p;
        ASSERT_TRUE(nav.FindNearestPoint(c.point, p)) << c.what;
        EXPECT_LT(glm::distance(p, c.expected), c.tolerance)
            << c.what << ": got " << p.x << " " << p.y << " " << p.z;
    }
    Vec3 p;
    // The ground ends at x = 20, so this point is 40 m away and the query must fail rather than
    // snap to the edge.
    EXPECT_FALSE(nav.FindNearestPoint({60.f, 0.f, 0.f}, p)) << "outside the search box";
}

TEST_F(NavMesh, OnlyLiveObstaclesAreCutOut) {
    Ground();
    NavObstacle& wall = Wall();
    wall.object().SetActive(false);
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    std::vector<Vec3> corners;
    ASSERT_TRUE(nav.CalculatePath({0.f, 0.f, -6.f}, {0.f, 0.f, 6.f}, corners));
    EXPECT_EQ(corners.size(), 2u) << "a straight line through where the inactive wall is";

    wall.object().SetActive(true);
    // The mesh is built again so that the reactivated wall is taken into account.
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    ASSERT_TRUE(nav.CalculatePath({0.f, 0.f, -6.f}, {0.f, 0.f, 6.f}, corners));
    EXPECT_GT(corners.size(), 2u);
}

TEST_F(NavMesh, ARotatedObstacleIsCutOutAlongItsOwnAxes) {
    Ground();
    NavObstacle& wall = Wall();
    wall.transform().SetRotation(math::AngleAxis(90.f, math::Up())); // now along z
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    Vec3 p;
    // Turned, the wall covers x from -0.5 to 0.5 and z from -8 to 8, so this point lies inside it
    // and must be pushed out sideways. The second point, at x = 5, was inside the unturned wall
    // and must now stay where it is.
    ASSERT_TRUE(nav.FindNearestPoint({0.2f, 0.f, 5.f}, p));
    EXPECT_GT(std::abs(p.x), 0.5f + nav.settings().agentRadius - 0.3f) << "inside the turned wall";
    ASSERT_TRUE(nav.FindNearestPoint({5.f, 0.f, 0.2f}, p));
    EXPECT_LT(glm::distance(p, Vec3(5.f, 0.f, 0.2f)), 0.05f) << "where the wall was before turning";
}

TEST_F(NavMesh, ALoadedSceneGetsItsMeshAndAFailedBuildIsLogged) {
    engine.SetSceneBuilder(
        [](Engine& e, int index) {
            Scene& s = e.scene();
            if (index == 0) s.CreateObject("ground").AddComponent<NavSurface>();
            if (index == 2) {
                // Ground entirely under an obstacle: nothing is left to walk on.
                s.CreateObject("ground").AddComponent<NavSurface>().size = {4.f, 0.f, 4.f};
                // The block reaches 1 m past the ground on every side.
                s.CreateObject("block").AddComponent<NavObstacle>().size = {6.f, 2.f, 6.f};
            }
            return true;
        },
        3);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    EXPECT_TRUE(nav.hasMesh());

    // Capturing starts after scene 0, and the zero-error check comes before scene 2 is loaded,
    // because that load is expected to log one.
    LogCapture log(engine.log());
    ASSERT_TRUE(engine.LoadSceneNow(1));
    EXPECT_FALSE(nav.hasMesh()) << "a scene without ground has no mesh";
    EXPECT_EQ(log.CountErrors(), 0u) << "and needs none";

    ASSERT_TRUE(engine.LoadSceneNow(2));
    EXPECT_FALSE(nav.hasMesh());
    EXPECT_TRUE(log.ContainsError("no walkable area is left")) << log.lines().size();
}
