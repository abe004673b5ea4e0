// What the bridge sends for the game's events, what it logs, and how it comes
// to be: the one instance, its start-up calls and the ads switch.

#include "PublisherWorld.h"

#include <gmock/gmock.h>

using namespace game;
using namespace game::testing;
using platform::test::TempDirectory;
using ::testing::ElementsAre;

namespace {

struct Bridge : ::testing::Test {
    TempDirectory dir;
    PublisherWorld world{dir.path()};

    // Filters by level, so errors do not appear here; tests count those through the log capture.
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> out;
        for (const auto& line : world.log.lines())
            if (line.level == platform::LogLevel::Info) out.push_back(line.text);
        return out;
    }
};

TEST_F(Bridge, AnEventWithoutDataIsReportedByNameAloneAndLogsOnlyItsHeader) {
    PellmarkHelper& helper = world.StartedHelper();
    // Drops what start-up logged, so the exact list below holds just this event's lines.
    world.log.Clear();
    helper.CustomEvent("FirstGameLaunch");
    const auto events = world.CallsOf("customEvent");
    ASSERT_EQ(events.size(), 1u);
    // Names are turned to lower case with underscores before they are sent and logged:
    // "FirstGameLaunch" becomes "first_game_launch".
    EXPECT_EQ(events[0].name, "first_game_launch");
    EXPECT_TRUE(events[0].data.is_null()) << "by name alone, no data object";
    EXPECT_THAT(InfoLines(), ElementsAre("=== PellmarkSDK: first_game_launch"));
}

TEST_F(Bridge, EventDataIsConvertedInOrderSkippingAbsentPairsAndLoggedOneLineEach) {
    PellmarkHelper& helper = world.StartedHelper();
    world.log.Clear();
    helper.CustomEvent("BuyZone", EventPair("ZoneId", 4772088), std::nullopt,
                       EventPair("ResourceType", "StoneBlock"));
    const auto events = world.CallsOf("customEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "buy_zone");
    // Keys and text values are converted like event names, and the number is sent as text. The
    // absent second pair leaves neither a key nor a null behind.
    EXPECT_EQ(events[0].data.dump(), R"({"zone_id":"4772088","resource_type":"stone_block"})");
    // This is one log entry with line breaks inside, not three entries.
    EXPECT_THAT(InfoLines(), ElementsAre("=== PellmarkSDK: buy_zone\n"
                                         "zone_id = 4772088\n"
                                         "resource_type = stone_block"));
}

// The first pair decides whether a data object is sent at all. Here it is absent, so the item
// reaches the log but not the SDK.
TEST_F(Bridge, WithoutAFirstPairTheEventGoesByNameAloneThoughTheLaterPairsAreLogged) {
    PellmarkHelper& helper = world.StartedHelper();
    world.log.Clear();
    helper.CustomEvent("shop", std::nullopt, EventPair("Item", "Axe"));
    const auto events = world.CallsOf("customEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].data.is_null());
    EXPECT_THAT(InfoLines(), ElementsAre("=== PellmarkSDK: shop\nitem = axe"));
}

TEST_F(Bridge, WithTheLogSwitchOffEventsAreStillSentButNothingIsLogged) {
    PellmarkHelper& helper = world.StartedHelper();
    // The switch covers progression reports as well as custom events, which is why a level start
    // is tried too.
    helper.eventsLog = false;
    world.log.Clear();
    helper.CustomEvent("quiet", EventPair("k", 1));
    helper.LevelStart(2);
    EXPECT_TRUE(InfoLines().empty());
    EXPECT_EQ(world.CallsOf("customEvent").size(), 1u);
    EXPECT_EQ(world.CallsOf("progressionStart").size(), 1u);
}

TEST_F(Bridge, ProgressionReportsGoOnTheLevelOfTheLastStart) {
    PellmarkHelper& helper = world.StartedHelper();
    world.log.Clear();
    const std::uint64_t from = world.sdk.callCount();
    helper.LevelStart(3, EventPair("Zone", "Bank"));
    helper.LevelComplete();
    helper.LevelStart(4);
    helper.LevelFailed();
    EXPECT_THAT(world.CallNames(from), ElementsAre("progressionStart", "progressionComplete",
                                                   "progressionStart", "progressionFailed"));
    std::vector<int> levels;
    // A call without a level would show up as -1 instead of being passed over.
    for (std::uint64_t i = from; i < world.sdk.callCount(); ++i)
        levels.push_back(world.sdk.CallAt(i)->level.value_or(-1));
    // LevelComplete and LevelFailed take no level number; they reuse that of the latest
    // LevelStart, giving 3, 3 and then 4, 4.
    EXPECT_THAT(levels, ElementsAre(3, 3, 4, 4));
    EXPECT_EQ(world.sdk.CallAt(from)->data.dump(), R"({"zone":"bank"})");
    EXPECT_THAT(InfoLines(), ElementsAre("=== PellmarkSDK: progression_start\nzone = bank",
                                         "=== PellmarkSDK: progression_complete",
                                         "=== PellmarkSDK: progression_start",
                                         "=== PellmarkSDK: progression_failed"));
}

TEST_F(Bridge, ALevelEndBeforeAnyLevelStartIsAnErrorAndNotReported) {
    PellmarkHelper& helper = world.StartedHelper();
    const std::uint64_t from = world.sdk.callCount();
    helper.LevelComplete();
    helper.LevelFailed();
    // An unchanged count means that nothing at all reached the SDK, not even under another name.
    EXPECT_EQ(world.sdk.callCount(), from);
    // One error for each of the two calls.
    EXPECT_EQ(world.log.CountErrors(), 2u);
    EXPECT_TRUE(world.log.ContainsError("progression_complete before any level start"));
}

TEST_F(Bridge, InstanceMakesItsOwnHelperOnceAndSetsUpTheAnalyticsServiceOnce) {
    PellmarkHelper& first = PellmarkHelper::Instance(world.engine);
    PellmarkHelper& second = PellmarkHelper::Instance(world.engine);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.object().name(), "PellmarkHelper");
    EXPECT_EQ(world.engine.scene().roots().size(), 1u);
    // The analytics service is set up by Instance itself, before a frame has run. The other three
    // start-up calls come with the first frame.
    EXPECT_EQ(world.CallsOf("analyticsInitialize").size(), 1u);
    world.engine.RunFrame(PublisherWorld::kFrame);
    // The exact list fixes the order of the calls and shows that the second Instance call added
    // none.
    EXPECT_THAT(world.CallNames(), ElementsAre("analyticsInitialize", "interstitialDelay",
                                               "bannerShow", "impressionSubscribe"))
        << "the made helper starts like one placed in the scene";
}

TEST_F(Bridge, InstanceTakesTheScenesHelperEvenAnInactiveOne) {
    auto& placed = world.engine.scene().CreateObject("Ads");
    auto& helper = placed.AddComponent<PellmarkHelper>();
    // The helper never gets a frame while active, so Instance has to find it by looking at
    // inactive objects too.
    placed.SetActive(false);
    EXPECT_EQ(&PellmarkHelper::Instance(world.engine), &helper);
    EXPECT_EQ(world.engine.scene().roots().size(), 1u) << "no second helper is made";
    EXPECT_EQ(world.CallsOf("analyticsInitialize").size(), 1u);
}

TEST_F(Bridge, StartHandsTheInterstitialDelayInWholeSecondsHalvesToEven) {
    // 60.5 and 61.5 are exact in a float, so they are true halves: the first goes down to 60 and
    // the second up to 62, each to the even neighbour. Rounding halves upwards would give 61 for
    // the first.
    const std::pair<float, int> cases[] = {{60.5f, 60}, {61.5f, 62}, {60.f, 60}, {0.4f, 0}};
    for (const auto& [delay, seconds] : cases) {
        auto& helper = world.engine.scene().CreateObject("H").AddComponent<PellmarkHelper>();
        // Set before the frame that runs the helper's start, which hands the delay over.
        helper.InterstitialCD = delay;
        world.engine.RunFrame(PublisherWorld::kFrame);
        // Each pass adds another helper to the same world, so the last recorded delay is the one
        // from this pass.
        EXPECT_EQ(world.CallsOf("interstitialDelay").back().data.dump(),
                  "{\"seconds\":" + std::to_string(seconds) + "}")
            << delay;
    }
}

TEST_F(Bridge, ADelayNoWholeNumberHoldsIsClampedNotUndefined) {
    auto& helper = world.engine.scene().CreateObject("H").AddComponent<PellmarkHelper>();
    // Converting a float this large straight to int is undefined in C++. The expected 2147483647
    // is the largest 32-bit signed value.
    helper.InterstitialCD = 1e30f;
    world.engine.RunFrame(PublisherWorld::kFrame);
    EXPECT_EQ(world.CallsOf("interstitialDelay").back().data["seconds"], 2147483647);
}

TEST_F(Bridge, TheAdsSwitchIsKeptAndAStartWithAdsOffShowsNoBanner) {
    {
        PellmarkHelper& helper = world.StartedHelper();
        EXPECT_TRUE(helper.ads) << "a missing preference counts as on";
        EXPECT_EQ(world.CallsOf("bannerShow").size(), 1u);
        helper.Ads(false);
        EXPECT_FALSE(helper.ads);
        EXPECT_EQ(world.store.GetInt(PellmarkHelper::kAdsKey, -1), 0);
        EXPECT_EQ(world.CallsOf("bannerHide").size(), 1u);
    }
    // A second world over the same directory stands for a restart. It learns of the switched-off
    // ads from what the first world stored there.
    PublisherWorld next(dir.path());
    PellmarkHelper& helper = next.StartedHelper();
    EXPECT_FALSE(helper.ads);
    // With ads off the interstitial delay and the impression subscription are still sent; just the
    // banner is left out.
    EXPECT_THAT(next.CallNames(), ElementsAre("interstitialDelay", "impressionSubscribe"));
    helper.Ads(true);
    EXPECT_EQ(next.store.GetInt(PellmarkHelper::kAdsKey, -1), 1);
    // The start showed no banner, so this one comes from switching ads on.
    EXPECT_EQ(next.CallsOf("bannerShow").size(), 1u);
}

TEST(BridgeWithoutSdk, AnEngineWithoutTheSdkServiceGetsAStandInThatKeepsCallsInMemory) {
    // A bare engine, without the service that PublisherWorld provides, so the helper has to supply
    // its own SDK object.
    platform::Engine engine;
    platform::LogCapture log(engine.log());
    PellmarkHelper& helper = PellmarkHelper::Instance(engine);
    engine.RunFrame(1.f / 60.f);
    helper.CustomEvent("anything");
    // The pointer form of dynamic_cast gives nullptr for another type, and the assertion then
    // stops before it is used.
    auto* standIn = dynamic_cast<RecordingPublisherSdk*>(&helper.sdk());
    ASSERT_NE(standIn, nullptr);
    // Four start-up calls (analytics, delay, banner, impressions) and the custom event.
    EXPECT_EQ(standIn->callCount(), 5u);
    EXPECT_TRUE(standIn->outbox().file().empty());
    EXPECT_EQ(log.CountErrors(), 0u);
}

} // namespace
