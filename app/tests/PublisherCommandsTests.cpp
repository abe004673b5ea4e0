// The publisher bridge in the program: the SDK stand-in the game run installs
// writes its outbox into the data directory, and the driver reads the calls.

#include "app/Driver.h"
#include "app/GameOptions.h"
#include "app/PublisherCommands.h"
#include "app/Registration.h"
#include "app/tests/LoadScene.h"
#include "platform/core/Engine.h"
#include "platform/prefs/tests/TempDirectory.h"
#include "platform/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <sstream>

namespace app::test {
namespace {

// Runs a scene with the publisher components for one frame, then compares two views of the calls
// they made: the driver's "analytics" replies and the lines of the file in the data directory.
// Both must hold the same calls in the same order.
TEST(PublisherProgram, TheDriverReadsTheCallsThatTheOutboxInTheDataDirectoryHolds) {
    platform::test::TempDirectory dir;
    platform::ComponentRegistry registry;
    RegisterComponents(registry);
    platform::Engine engine;
    AddEngineServices(engine, dir.path());
    LoadScene(registry, engine, R"({"objects": [{"name": "Publisher", "components": [
        {"type": "PellmarkHelper", "fields": {"InterstitialCD": 30}},
        {"type": "SDKEventManager"}]}]})");
    Driver driver(engine, registry, 1.f / 60.f);
    AddPublisherCommands(driver);
    // The components make their calls during this frame, so it must come before the first query.
    driver.HandleLine(R"({"cmd":"step","frames":1})");

    const Json first = Json::parse(driver.HandleLine(R"({"cmd":"analytics"})"));
    ASSERT_TRUE(first["ok"]) << first.dump();
    ASSERT_EQ(first["calls"].size(), 3u) << first.dump();
    EXPECT_EQ(first["calls"][0]["call"], "interstitialDelay");
    EXPECT_EQ(first["calls"][0]["data"]["seconds"], 30);
    EXPECT_EQ(first["calls"][1]["call"], "bannerShow");
    EXPECT_EQ(first["calls"][2]["call"], "impressionSubscribe");
    EXPECT_EQ(first["next"], 3);

    // "since" is the index of the first call wanted. Calls 0 to 2 exist, so asking from 3 gives
    // none and "next" stays 3, ready to be passed back in a later query.
    const Json later = Json::parse(driver.HandleLine(R"({"cmd":"analytics","since":3})"));
    EXPECT_TRUE(later["calls"].empty());
    EXPECT_EQ(later["next"], 3);
    const Json bad = Json::parse(driver.HandleLine(R"({"cmd":"analytics","since":-1})"));
    EXPECT_FALSE(bad["ok"]);
    EXPECT_EQ(bad["error"], "\"since\" must not be negative");

    std::istringstream lines(platform::test::ReadFile(dir.path() / "analytics.jsonl"));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_EQ(Json::parse(line), first["calls"][count]);
    // Catches a file with too few lines, which the loop alone would accept, even an empty one.
    EXPECT_EQ(count, 3);
}

} // namespace
} // namespace app::test
