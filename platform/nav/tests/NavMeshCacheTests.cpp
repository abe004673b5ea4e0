// The navigation mesh cache: the same ground built again is read from the data
// directory and walks the same; any other ground, or a file that is not whole,
// is built anew.

#include "NavFixture.h"

#include "platform/nav/NavMeshCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace platform;
using namespace platform::test;

namespace {

namespace fs = std::filesystem;

// Sets up the yard with a cache directory of its own but leaves the mesh unbuilt, so each test
// decides when the first Build meets the empty directory.
struct NavMeshCacheTest : Yard {
    NavMeshCacheTest() {
        // The process id keeps parallel runs apart, the test name keeps tests within one process
        // apart.
        dir = fs::temp_directory_path() /
              ("gatherton-navmesh-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by an earlier run with the same id could turn the first build into a
        // hit.
        fs::remove_all(dir);
        nav.SetCacheDirectory(dir);
        Ground();
        Wall();
    }
    ~NavMeshCacheTest() override { fs::remove_all(dir); }

    // The straight line at x = 0 from z = -6 to 6 runs through the wall, so the path has to turn
    // at its end.
    std::vector<Vec3> PathAroundTheWall() {
        std::vector<Vec3> corners;
        EXPECT_TRUE(nav.CalculatePath({0.f, 0.f, -6.f}, {0.f, 0.f, 6.f}, corners));
        return corners;
    }

    fs::path dir;
};

TEST_F(NavMeshCacheTest, TheSameGroundIsReadBackAndWalksTheSame) {
    const NavMeshBuildStatus built = nav.Build(engine.scene());
    ASSERT_TRUE(built.ok) << built.error;
    ASSERT_TRUE(fs::exists(NavMeshCache(dir).file()));
    const std::vector<Vec3> path = PathAroundTheWall();

    const NavMeshCache cache(dir);
    const NavMeshGeometry geometry = NavMeshService::CollectGeometry(engine.scene());
    const NavMeshBuildResult found = cache.Find(geometry, nav.settings());
    ASSERT_TRUE(found.ok()) << "the same ground and settings are a hit";
    EXPECT_EQ(found.polygonCount, built.polygonCount);
    const NavMeshBuildStatus again = nav.Build(engine.scene());
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.polygonCount, built.polygonCount);
    // Compared exactly, without tolerance: the mesh read back must give the very same corners.
    EXPECT_EQ(PathAroundTheWall(), path);

    // Other settings or other ground: a miss.
    NavMeshSettings wider = nav.settings();
    wider.agentRadius += 0.25f;
    EXPECT_FALSE(cache.Find(geometry, wider).ok());
    NavMeshGeometry moved = geometry;
    // One bound of one prism differs and the rest is equal, so the lookup has to notice a change
    // in height alone. The wall ensures there is a prism to change.
    moved.prisms.front().minY += 0.5f;
    EXPECT_FALSE(cache.Find(moved, nav.settings()).ok());
    EXPECT_FALSE(NavMeshCache(dir / "elsewhere").Find(geometry, nav.settings()).ok());
}

TEST_F(NavMeshCacheTest, AFileThatIsNotWholeIsAMissAndTheMeshIsBuiltAnew) {
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    const fs::path file = NavMeshCache(dir).file();
    // Taken while the file is whole; it sets the cut and flip positions and is the length each
    // rebuild must restore.
    const auto size = fs::file_size(file);
    const NavMeshGeometry geometry = NavMeshService::CollectGeometry(engine.scene());
    // clang-format off
    struct Case { const char* what; std::uintmax_t cutTo; long flipAt; };
    // cutTo is the length to keep and flipAt the offset of the byte to alter, -1 for none. The key
    // fills bytes 8 to 15, so a cut to 12 splits it and offset 9 falls inside it.
    const Case cases[] = {
        {"cut inside its header",     12,       -1},
        {"cut inside the tile",       size / 2, -1},
        {"a byte of the tile changed", size,    static_cast<long>(size) - 5},
        {"a byte of the key changed",  size,    9},
        {"empty",                      0,       -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case starts from the whole file that the previous round's Build wrote; where cutTo
        // equals size this changes nothing.
        fs::resize_file(file, c.cutTo);
        if (c.flipAt >= 0) {
            // The stream closes at the end of this block, which flushes the altered byte before
            // Find reads the file.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(c.flipAt);
            const char b = static_cast<char>(f.get() ^ 0x5a);
            // Reading moved the shared file position on by one, so it must go back to hit the same
            // byte.
            f.seekp(c.flipAt);
            f.put(b);
        }
        // The lookup comes before Build, which replaces the damaged file.
        EXPECT_FALSE(NavMeshCache(dir).Find(geometry, nav.settings()).ok()) << c.what;
        ASSERT_TRUE(nav.Build(engine.scene()).ok) << c.what;
        EXPECT_EQ(fs::file_size(file), size) << c.what << ": not written anew";
        EXPECT_TRUE(NavMeshCache(dir).Find(geometry, nav.settings()).ok()) << c.what;
        // Start, at least one turn and the end make three corners.
        EXPECT_GE(PathAroundTheWall().size(), 3u) << c.what;
    }
}

} // namespace
