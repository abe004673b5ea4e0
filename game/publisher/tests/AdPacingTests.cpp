// Ad pacing: when rewarded videos and interstitials are shown or refused, what
// the SDK is asked to show, and the reports of each step of a request.

#include "PublisherWorld.h"

#include "game/publisher/AdAvailability.h"

#include <gmock/gmock.h>

using namespace game;
using namespace game::testing;
using platform::test::TempDirectory;
using ::testing::ElementsAre;

namespace {

// Members are initialised in the order they are declared: the world needs the directory, the
// values need the world, and the helper's initialiser uses both. Moving helper above values would
// make Everything write through an unbound reference.
struct Pacing : ::testing::Test {
    TempDirectory dir;
    PublisherWorld world{dir.path()};
    AdAvailability& values =
        world.engine.scene().CreateObject("AdNetwork").AddComponent<AdAvailability>();
    PellmarkHelper& helper = Everything();
    std::vector<bool> results; // what the callbacks were told, in order

    // Marks both kinds of ad as ready before the helper starts, so a test that wants a refusal has
    // to change a value itself.
    PellmarkHelper& Everything() {
        values.rewardedAvailable = true;
        values.interstitialAvailable = true;
        return world.StartedHelper();
    }
    PellmarkHelper::AdCompleted Callback() {
        // Holds a pointer to the fixture, so the callback must not run after the test has ended.
        return [this](bool watched) { results.push_back(watched); };
    }
    std::size_t Shown(const char* call) const { return world.CallsOf(call).size(); }
    // The "result" of every ad report from call number `from` on.
    std::vector<std::string> Reports(std::uint64_t from = 0) const {
        std::vector<std::string> out;
        // `from` must still be among the kept calls, since CallAt gives nullptr for a number that
        // has left the ring.
        for (std::uint64_t i = from; i < world.sdk.callCount(); ++i)
            if (const SdkCall* c = world.sdk.CallAt(i); c->call == "adReport")
                out.push_back(*c->name + ":" + c->data["result"].get<std::string>());
        return out;
    }
};

// One request on each side of the 60 second mark, at 30 and 60.5 seconds. The single result at the
// end also shows that the refused request was not held back and answered later.
TEST_F(Pacing, AnInterstitialThirtySecondsInIsRefusedWhileTheFirstMayComeAtSixty) {
    world.RunUntil(30.0);
    helper.Interstitial("level_end", Callback());
    EXPECT_EQ(Shown("interstitialShow"), 0u);
    EXPECT_TRUE(results.empty()) << "a refused request never calls back";
    world.RunUntil(60.5);
    helper.Interstitial("level_end", Callback());
    EXPECT_EQ(Shown("interstitialShow"), 1u);
    EXPECT_THAT(results, ElementsAre(true));
}

TEST_F(Pacing, ARewardedAdAlsoDelaysTheNextInterstitialByTheInterstitialPause) {
    world.RunUntil(100.0);
    helper.Reward("double_coins", Callback());
    ASSERT_EQ(Shown("rewardedShow"), 1u);
    // The helper keeps its times as float while engine time is a double, hence the cast and the
    // tolerant comparison.
    EXPECT_FLOAT_EQ(helper.rewardTime, static_cast<float>(world.engine.time().time));
    EXPECT_FLOAT_EQ(helper.interTime, helper.rewardTime);
    // Thirty seconds after the rewarded ad, an interstitial is still too early although none has
    // been shown yet.
    world.RunUntil(130.0);
    helper.Interstitial("level_end", Callback());
    EXPECT_EQ(Shown("interstitialShow"), 0u);
    // Just past 60 seconds after the rewarded ad. The two results are from the rewarded ad and
    // this interstitial; the refused one added none.
    world.RunUntil(helper.rewardTime + 60.25);
    helper.Interstitial("level_end", Callback());
    EXPECT_EQ(Shown("interstitialShow"), 1u);
    EXPECT_THAT(results, ElementsAre(true, true));
}

// The time since the last ad must be greater than the pause. Within one frame that time is 0, and
// 0 > 0 is false, so "b" is refused; a frame later it is above 0 and "c" is shown.
TEST_F(Pacing, TheRewardedPauseIsStrictSoEvenAZeroPauseRefusesASecondAdInTheSameFrame) {
    world.RunUntil(5.0);
    helper.Reward("a", Callback());
    helper.Reward("b", Callback());
    EXPECT_EQ(Shown("rewardedShow"), 1u);
    world.engine.RunFrame(PublisherWorld::kFrame);
    helper.Reward("c", Callback());
    EXPECT_EQ(Shown("rewardedShow"), 2u);

    helper.RewardedCD = 10.f;
    // Copied once so that both waits count from the same ad: with a pause of 10, 9.5 seconds is
    // too short and 10.25 is enough.
    const double last = helper.rewardTime;
    world.RunUntil(last + 9.5);
    EXPECT_FALSE(helper.RewardAvailable());
    world.RunUntil(last + 10.25);
    EXPECT_TRUE(helper.RewardAvailable());
}

TEST(PacingRefusals, EachRuleRefusesTheInterstitialWithoutCallingBack) {
    struct Case {
        const char* why;
        bool ads, inters, interstitialAvailable, rewardedAvailable;
        double shownBefore; // seconds before the request of an earlier interstitial; <0 none
    };
    // Each row breaks one rule and keeps the others, so a refusal can be put down to that rule.
    // The fourth row shows that a missing rewarded video also blocks an interstitial.
    const Case cases[] = {
        {"ads switched off", false, true, true, true, -1},
        {"interstitials not allowed", true, false, true, true, -1},
        {"no interstitial ready", true, true, false, true, -1},
        {"no rewarded video at the check (kept so)", true, true, true, false, -1},
        {"the last interstitial 59.75 s ago", true, true, true, true, 59.75},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        PublisherWorld world(dir.path());
        auto& values = world.engine.scene().CreateObject("Net").AddComponent<AdAvailability>();
        values.interstitialAvailable = c.interstitialAvailable;
        values.rewardedAvailable = c.rewardedAvailable;
        PellmarkHelper& helper = world.StartedHelper();
        helper.inters = c.inters;
        if (!c.ads) helper.Ads(false);
        // Far beyond the wait for the first interstitial, which would otherwise refuse every row
        // by itself.
        world.RunUntil(200.0);
        // Moves the time of the last interstitial back instead of showing one, so the list of
        // shown interstitials stays empty. At 200 seconds the stamp becomes about 140.25.
        if (c.shownBefore >= 0)
            helper.interTime = static_cast<float>(world.engine.time().time - c.shownBefore);
        bool called = false;
        helper.Interstitial("level_end", [&called](bool) { called = true; });
        EXPECT_TRUE(world.CallsOf("interstitialShow").empty()) << c.why;
        EXPECT_FALSE(called) << c.why;
        // Stops the test here if there is no report, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(world.CallsOf("adReport").empty()) << c.why;
        EXPECT_EQ(world.CallsOf("adReport").back().data["result"], "not_start") << c.why;
    }
}

TEST_F(Pacing, TheSdkGetsThePlacementWithEachParameterAndEveryStepIsReported) {
    world.RunUntil(100.0);
    const std::uint64_t from = world.sdk.callCount();
    // The absent middle parameter leaves no gap: the SDK placement is "double_coins" followed by
    // "_itemAxe" and "_level3".
    helper.Reward("double_coins", Callback(), EventPair("item", "Axe"), std::nullopt,
                  EventPair("level", 3));
    const auto shown = world.CallsOf("rewardedShow");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, "double_coins_itemAxe_level3");
    EXPECT_THAT(Reports(from), ElementsAre("video_ads_available:available",
                                           "video_ads_started:start", "video_ads_watch:watched"));
    // The report carries the bare placement and lists the parameters as separate keys, with the
    // number 3 as text. Comparing the dump checks the key order too.
    EXPECT_EQ(world.CallsOf("adReport").back().data.dump(),
              R"({"ad_type":"rewarded","result":"watched","placement":"double_coins",)"
              R"("connection":"true","item":"Axe","level":"3"})");

    values.watched = false;
    values.internetReachable = false;
    // The rewarded ad at 100 seconds also holds interstitials back, so the next request waits
    // until that pause is over.
    world.RunUntil(200.0);
    // A pair with a null value adds its key alone, giving "pause_none".
    helper.Interstitial("pause", Callback(), EventPair("none", nullptr));
    EXPECT_EQ(world.CallsOf("interstitialShow").back().name, "pause_none");
    const SdkCall last = world.CallsOf("adReport").back();
    EXPECT_EQ(*last.name, "video_ads_watch");
    EXPECT_EQ(last.data["result"], "skipped");
    EXPECT_EQ(last.data["ad_type"], "interstitial");
    EXPECT_EQ(last.data["connection"], "false");
    // A skipped ad does call back, with false; that differs from a refused request, which never
    // does.
    EXPECT_THAT(results, ElementsAre(true, false));
}

TEST_F(Pacing, ARefusedRequestReportsItsCheckAndThatItDidNotStart) {
    values.rewardedAvailable = false;
    world.RunUntil(100.0);
    const std::uint64_t from = world.sdk.callCount();
    helper.Reward("double_coins", Callback());
    // Two reports instead of three: the watch report belongs to an ad that was shown.
    EXPECT_THAT(Reports(from),
                ElementsAre("video_ads_available:not_available", "video_ads_started:not_start"));
    EXPECT_FALSE(helper.available);
    EXPECT_TRUE(results.empty());
}

TEST_F(Pacing, ANewRequestReplacesTheRememberedOneAndEachShownAdCallsItsOwnCallback) {
    world.RunUntil(100.0);
    std::vector<std::string> told;
    helper.Reward("first", [&told](bool) { told.push_back("first"); });
    helper.Interstitial("second", [&told](bool) { told.push_back("second"); });
    EXPECT_EQ(helper.Type, "interstitial");
    EXPECT_EQ(helper.Placement, "second");
    EXPECT_THAT(told, ElementsAre("first")) << "the interstitial was refused (too soon)";
}

} // namespace
