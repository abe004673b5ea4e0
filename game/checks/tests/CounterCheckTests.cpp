// The world checker on the gathering kit's counters: one below zero is seen.

#include "game/checks/WorldChecker.h"
#include "game/resources/tests/Gathering.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {
namespace {

// Takes a money counter below zero twice in a running game and checks that the world checker
// writes one line for each drop, however many frames it lasts.
struct CheckedCounters : Gathering {};

TEST_F(CheckedCounters, ACounterBelowZeroIsOneLineNamingItsWidgetUntilItIsBackAboveZero) {
    WorldChecker& checker = world.engine->AddService<WorldChecker>();
    StartGame();
    counters->AddNewResource(Corvane::ResourceType::Money, 3);
    world.Frames(2);
    EXPECT_EQ(checker.violations(), 0u);
    // 3 - 8 leaves -5, the figure the line must carry.
    counters->ReduceMoney(Corvane::ResourceType::Money, 8); // spends without checking
    world.Frames(3);
    ASSERT_EQ(checker.violations(), 1u);
    const std::string& line = checker.lines()[0];
    EXPECT_EQ(line.rfind("world check: Hud/Money at ", 0), 0u) << line;
    EXPECT_NE(line.find("a resource counter is below zero (-5)"), std::string::npos) << line;
    // -5 + 10 = 5 for two frames, so the checker sees the sighting end; 5 - 20 = -15 then starts a
    // second one.
    counters->AddNewResource(Corvane::ResourceType::Money, 10);
    world.Frames(2);
    counters->ReduceMoney(Corvane::ResourceType::Money, 20);
    world.Frames(2);
    EXPECT_EQ(checker.violations(), 2u) << "seen again once it was back above zero";
}

} // namespace
} // namespace game::testing
