// The world checker on small scenes: 40 x 40 m of ground with one building's
// footprint, walkers put where each case needs them.

#include "game/checks/WorldCheckSettings.h"
#include "game/checks/WorldChecker.h"
#include "testing/AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace game {
namespace {

using platform::Vec3;

// Runs the world checker in a real engine and compares the number and wording of its lines with
// what each small scene should give. A test places walkers or panels, lets Run step the frames,
// then reads violations() and lines(). The ground spans -20 to 20 in x and z, and the bakery
// covers x 8 to 12 and z -2 to 2, which the chosen positions rely on. The fixture builds no
// navigation mesh, so a test whose walkers must walk builds it before setting destinations. The
// engine is declared first because the service references are initialised from it.
struct Town : ::testing::Test {
    platform::Engine engine;
    platform::PhysicsWorld& physics = engine.AddService<platform::PhysicsWorld>();
    platform::NavMeshService& nav = engine.AddService<platform::NavMeshService>();
    WorldChecker& checker = engine.AddService<WorldChecker>();

    Town() {
        auto& ground = engine.scene().CreateObject("Ground");
        ground.AddComponent<platform::NavSurface>().size = {40.f, 0.f, 40.f};
        auto& bakery = engine.scene().CreateObject("Bakery");
        bakery.transform().SetPosition({10.f, 0.f, 0.f});
        bakery.AddComponent<platform::NavObstacle>().size = {4.f, 3.f, 4.f};
    }
    platform::NavAgent& Walker(const char* name, Vec3 at, float speed = 3.f) {
        auto& o = engine.scene().CreateObject(name);
        o.transform().SetPosition(at);
        auto& a = o.AddComponent<platform::NavAgent>();
        a.speed = speed;
        return a;
    }
    // The time is a float sum of sixtieths, so rounding can add a frame; expectations should leave
    // room for that.
    void Run(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f)
            engine.RunFrame(1.f / 60.f);
    }
    // Joins the lines for failure messages, and for searches that should not depend on the order
    // of the sightings.
    std::string Lines() const {
        std::string all;
        for (const auto& l : checker.lines())
            all += l + "\n";
        return all;
    }
};

TEST_F(Town, EachSightingIsOneLineWithThePathTheTimeAndWhatWasSeen) {
    // No mesh: walkers stand where they are put.
    struct Case {
        const char* name;
        Vec3 at;
        const char* seen;
    };
    // Comparisons with NaN are false, so a position like this can slip through checks made of
    // comparisons alone and needs a case of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // clang-format off
    const Case cases[] = {
        {"InBakery",  {10.5f, 0.f, -1.f}, "the walker is inside the footprint of Bakery at (10.50, -1.00)"},
        {"PastEdge",  {-20.5f, 0.f, 3.f}, "the walker is off the ground at (-20.50, 3.00)"},
        {"Lost",      {nan, 0.f, 0.f},    "the walker's position is not finite"},
    };
    // clang-format on
    for (const Case& c : cases)
        Walker(c.name, c.at);
    // The footprint ends at x = 12, so 0.3 m of clearance must already count as outside.
    Walker("ByTheWall", {12.3f, 0.f, 0.f}); // just outside the footprint: nothing seen
    Walker("AtTheEdge", {19.9f, 0.f, 0.f}); // just inside the ground: nothing seen
    Run(1.f);
    // About sixty frames have looked at the three bad walkers, yet each may add only one line.
    ASSERT_EQ(checker.violations(), 3u) << Lines();
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& line = checker.lines()[i];
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // It also pins the order: line i belongs to the walker placed i-th.
        EXPECT_EQ(line.rfind(std::string("world check: ") + cases[i].name + " at 0.0 s: ", 0), 0u)
            << line;
        EXPECT_NE(line.find(cases[i].seen), std::string::npos) << line;
    }
    EXPECT_EQ(checker.Summary(), "world checks: 3 violations");
}

TEST_F(Town, ASightingIsReportedWhenItStartsAndAgainOnlyAfterItEnded) {
    platform::NavAgent& a = Walker("Baker", {0.f, 0.f, 0.f});
    Run(0.5f);
    EXPECT_EQ(checker.violations(), 0u);
    a.transform().SetPosition({10.f, 0.f, 0.f}); // into the bakery
    // Two seconds inside the footprint are about 120 frames of one sighting, so the count may rise
    // only by one.
    Run(2.f);
    EXPECT_EQ(checker.violations(), 1u) << Lines();
    a.transform().SetPosition({0.f, 0.f, 0.f});
    // The walker has to be seen outside for some frames, or the next move would continue the first
    // sighting.
    Run(0.5f);
    // z = 1 is still within the footprint's -2 to 2, so this counts as a new entry.
    a.transform().SetPosition({10.f, 0.f, 1.f});
    Run(0.5f);
    EXPECT_EQ(checker.violations(), 2u) << Lines();
    // A walker switched off is not looked at.
    a.object().SetActive(false);
    a.transform().SetPosition({0.f, 0.f, 0.f});
    Run(0.5f);
    // The same move out and back in that counted above; with the object switched off it must leave
    // the count at 2.
    a.transform().SetPosition({10.f, 0.f, 1.f});
    Run(0.5f);
    EXPECT_EQ(checker.violations(), 2u) << Lines();
}

TEST_F(Town, AWalkerWithoutProgressForTheStallTimeIsReportedOnceAndAWalkingOneNever) {
    auto& settings = engine.scene().CreateObject("Checks").AddComponent<WorldCheckSettings>();
    settings.stallSeconds = 3.f;
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    // At 0.05 m/s it covers some 0.15 m in the 3 s stall time, too little to pass for progress
    // although it does move.
    platform::NavAgent& slow = Walker("Slow", {-15.f, 0.f, -15.f}, 0.05f);
    // Walks about 12 m of its 30 m in the six seconds after it sets off, so it is under way until
    // the test ends.
    platform::NavAgent& brisk = Walker("Brisk", {-15.f, 0.f, 15.f}, 2.f);
    platform::NavAgent& idle = Walker("Idle", {0.f, 0.f, 15.f}, 2.f);
    // One switched off for longer than the stall time, then on and walking.
    platform::NavAgent& late = Walker("Late", {15.f, 0.f, 0.f}, 2.f);
    late.object().SetActive(false);
    Run(0.1f);
    ASSERT_TRUE(slow.SetDestination({15.f, 0.f, -15.f}));
    ASSERT_TRUE(brisk.SetDestination({15.f, 0.f, 15.f}));
    (void)idle; // no destination: standing is no stall
    Run(4.f);
    // Its 4 s switched off exceed the 3 s stall time; they must not count as standing once it is
    // back on.
    late.object().SetActive(true);
    ASSERT_TRUE(late.SetDestination({-15.f, 0.f, 0.f}));
    Run(2.f);
    // Slow has been under way for six seconds, twice the stall time, and must still have one line
    // only.
    ASSERT_EQ(checker.violations(), 1u) << Lines();
    // The walk starts at about 0.1 s, so the stall falls due at about 3.1 s; matching just "3."
    // leaves room for frame rounding.
    EXPECT_NE(checker.lines()[0].find("world check: Slow at 3."), std::string::npos) << Lines();
    EXPECT_NE(checker.lines()[0].find("no progress for 3."), std::string::npos) << Lines();
    EXPECT_NE(checker.lines()[0].find("walking to (15.00, -15.00)"), std::string::npos) << Lines();
}

TEST_F(Town, AShownPanelOffTheScreenOrOverACounterIsReportedAndAHiddenOneIsNot) {
    // A 1080 x 1920 screen; the counter in the top-left corner.
    platform::Scene& sc = engine.scene();
    auto& hud = sc.CreateObject("HUD");
    hud.AddComponent<platform::Canvas>();
    auto rect = [&](const char* name, platform::Vec2 at, platform::Vec2 size, bool shown) {
        auto& o = sc.CreateObject(name, &hud.transform());
        auto& r = o.AddComponent<platform::RectTransform>();
        // With anchors and pivot at 0, `at` is the rectangle's lower-left corner measured from the
        // screen's, so the numbers below read as plain screen coordinates.
        r.anchorMin = r.anchorMax = r.pivot = {0.f, 0.f};
        r.sizeDelta = size;
        r.SetAnchoredPosition(at);
        o.SetActive(shown);
        return o.handle();
    };
    auto& settings = sc.CreateObject("Checks").AddComponent<WorldCheckSettings>();
    // The counter covers x 30 to 250 and y 1810 to 1890. OverWood spans x 200 to 600 and y 1700 to
    // 1850, so the two share a 50 x 40 corner.
    settings.counters = {rect("Wood", {30.f, 1810.f}, {220.f, 80.f}, true)};
    // clang-format off
    settings.panels = {
        rect("Fits",      {100.f, 100.f},  {600.f, 400.f}, true),
        rect("PastRight", {700.f, 100.f},  {400.f, 400.f}, true),  // to x = 1100
        rect("OverWood",  {200.f, 1700.f}, {400.f, 150.f}, true),
        rect("Hidden",    {-500.f, 1800.f}, {400.f, 400.f}, false),
    };
    // clang-format on
    Run(0.5f);
    // Hidden lies wholly left of the screen, from x = -500 to -100, so only its being switched off
    // keeps the count at 2.
    ASSERT_EQ(checker.violations(), 2u) << Lines();
    EXPECT_NE(Lines().find("world check: HUD/PastRight at 0.0 s: the panel reaches off the "
                           "1080x1920 screen: (700, 100) to (1100, 500)"),
              std::string::npos)
        << Lines();
    EXPECT_NE(Lines().find("world check: HUD/OverWood at 0.0 s: the panel covers the counter "
                           "HUD/Wood"),
              std::string::npos)
        << Lines();
}

TEST_F(Town, LookingEveryFrameAllocatesNothingOnceTheSceneIsListed) {
    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    platform::NavAgent& a = Walker("A", {-15.f, 0.f, -15.f});
    platform::NavAgent& b = Walker("B", {15.f, 0.f, 15.f});
    // One metre past the edge at x = -20 and stopped there, it keeps a sighting open during the
    // measured frames, which must not cost an allocation either.
    Walker("Stuck", {-21.f, 0.f, 0.f}).SetStopped(true); // off the ground all along
    Run(0.2f);
    ASSERT_TRUE(a.SetDestination({15.f, 0.f, 15.f}));
    ASSERT_TRUE(b.SetDestination({-15.f, 0.f, -15.f}));
    Run(1.f); // warm: the one sighting is reported
    // Both figures are taken after the warm-up, so listing the scene and writing the first line
    // stay out of the measurement.
    const std::uint64_t reported = checker.violations();
    const std::uint64_t before = bench::AllocationCount();
    // A and B cross about 42 m at 3 m/s; by the end they have walked some 18 m each, so they are
    // moving throughout and have not yet met.
    Run(5.f);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_EQ(checker.violations(), reported) << Lines();
}

} // namespace
} // namespace game
