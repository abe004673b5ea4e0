// Reporting costs no allocation once each kind of report was made: the bridge's
// events, the front's messages and the stand-in's lines, with the outbox file
// written and the ring of kept calls gone round more than once.

#include "game/publisher/PellmarkHelper.h"
#include "game/publisher/RecordingPublisherSdk.h"
#include "game/publisher/SDKEventManager.h"

#include "testing/AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/tests/TempDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace game;

namespace {

TEST(SteadyCost, ReportingAgainAllocatesNothingAndTheOutboxHasEveryLine) {
    platform::test::TempDirectory dir;
    platform::Engine engine;
    engine.log().SetQuiet(true); // lines are still formatted; a capture would keep copies
    auto& sdk = engine.AddService<RecordingPublisherSdk>(
        engine, dir.path() / RecordingPublisherSdk::kOutboxFileName);
    auto& helper = engine.scene().CreateObject("Publisher").AddComponent<PellmarkHelper>();
    auto& events = engine.scene().CreateObject("Events").AddComponent<SDKEventManager>();
    engine.RunFrame(1.f / 60.f);
    const OptionalPair zone = EventPair("ZoneId", 4772088);
    const OptionalPair kind = EventPair("ResourceType", "StoneBlock");
    const auto round = [&] {
        helper.CustomEvent("BuyFirstHouse");
        helper.CustomEvent("UpgradeBought", zone, kind);
        helper.LevelComplete(zone);
        helper.LevelStart(3, kind);
        events.SendMessage("TutorialStarted");
        events.SendTutorialMessage(4, "walk_to_the_tree");
        sdk.SetInterstitialDelay(60);
        sdk.ShowBanner();
    };
    const std::uint64_t startUp = sdk.callCount();
    round(); // opens the outbox, sizes every text
    const std::uint64_t perRound = sdk.callCount() - startUp;
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 40; ++i) // 320 calls: round the ring of 256 and on
        round();
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    ASSERT_EQ(sdk.callCount(), startUp + 41 * perRound);
    EXPECT_TRUE(sdk.LineAt(sdk.callCount() - 1)
                    .starts_with(R"({"call":"bannerShow","name":null,"level":null,"data":null,)"))
        << sdk.LineAt(sdk.callCount() - 1);
    EXPECT_EQ(*sdk.CallAt(sdk.callCount() - 7)->name, "upgrade_bought");
    EXPECT_EQ(sdk.CallAt(sdk.callCount() - 7)->data.dump(),
              R"({"zone_id":"4772088","resource_type":"stone_block"})");

    std::istringstream outbox(platform::test::ReadFile(dir.path() / "analytics.jsonl"));
    std::uint64_t lines = 0;
    for (std::string line; std::getline(outbox, line); ++lines)
        if (lines >= sdk.firstKept()) {
            EXPECT_EQ(line, sdk.LineAt(lines)) << "line " << lines;
        }
    EXPECT_EQ(lines, sdk.callCount());
}

} // namespace
