// The SDK stand-in: every call it receives as one flushed JSON line in its
// outbox, the latest calls in memory for the driver, the scene's ad values,
// and a failing outbox that costs one error line and nothing else.

#include "PublisherWorld.h"

#include "game/publisher/AdAvailability.h"
#include "game/publisher/AnalyticsQuery.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

using namespace game;
using namespace game::testing;
using platform::test::ReadFile;
using platform::test::TempDirectory;
using ::testing::ElementsAre;

namespace {

// Reads the outbox back from disk, one parsed object for each line. std::getline yields nothing
// after the final newline, so the size of the result is the number of lines written.
std::vector<CallJson> Lines(const std::filesystem::path& file) {
    std::vector<CallJson> out;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);)
        out.push_back(CallJson::parse(line));
    return out;
}

// The order of the members matters: `dir` is built before `world` and destroyed after it, so the
// folder outlives the engine that writes into it. `outbox` spells the file name out, so it has to
// stay equal to RecordingPublisherSdk::kOutboxFileName, from which the world builds its path.
struct Recording : ::testing::Test {
    TempDirectory dir;
    PublisherWorld world{dir.path()};
    std::filesystem::path outbox = dir.path() / "analytics.jsonl";
};

TEST_F(Recording, EveryCallIsOnDiskAsOneLineAsSoonAsItIsMade) {
    // Moves the game clock to 0.25 before the first call, which is the "time" both full lines
    // below expect.
    world.engine.RunFrame(0.25f);
    world.sdk.InitializeAnalyticsService();
    SdkEventData data;
    data.Add("zone_id", "4772088");
    world.sdk.CustomEvent("buy_first_house", &data);
    world.sdk.CustomEvent("first_game_launch", nullptr);
    world.sdk.ProgressionStart(SdkLevel{2}, SdkEventData{});
    // Read while the stand-in is alive: each line was flushed when written.
    const auto lines = Lines(outbox);
    ASSERT_EQ(lines.size(), 4u);
    // The whole text is compared, so the order of the keys is checked along with their values.
    // Numbering in the file starts at 1.
    EXPECT_EQ(lines[0].dump(),
              R"({"call":"analyticsInitialize","name":null,"level":null,"data":null,"time":0.25,)"
              R"("seq":1})");
    EXPECT_EQ(lines[1].dump(), R"({"call":"customEvent","name":"buy_first_house","level":null,)"
                               R"("data":{"zone_id":"4772088"},"time":0.25,"seq":2})");
    EXPECT_TRUE(lines[2]["data"].is_null()) << "by name alone";
    EXPECT_EQ(lines[3]["level"], 2);
    EXPECT_EQ(lines[3]["data"], CallJson::object()) << "an empty data object is not none";
    // CallAt counts from 0 while "seq" counts from 1, so CallAt(i) is the call with seq i + 1.
    for (std::uint64_t i = 0; i < 4; ++i)
        EXPECT_EQ(ToJson(*world.sdk.CallAt(i)), lines[i]) << "the driver sees what the file has";
}

TEST_F(Recording, ALaterRunAppendsToTheSameOutbox) {
    world.sdk.ShowBanner();
    {
        // The first world is still open here, and its line is already on disk. If the second one
        // truncated the file on opening, "bannerShow" would be lost.
        PublisherWorld next(dir.path());
        next.sdk.HideBanner();
    }
    const auto lines = Lines(outbox);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "bannerShow");
    EXPECT_EQ(lines[1]["call"], "bannerHide");
}

TEST_F(Recording, OnlyTheLatestCallsStayInMemoryAndTheQueryStartsAtTheOldestKept) {
    // Ten calls more than memory holds, so the calls numbered 0 to 9 are pushed out and 10 is the
    // oldest left.
    const std::uint64_t total = RecordingPublisherSdk::kKeptCalls + 10;
    for (std::uint64_t i = 0; i < total; ++i)
        world.sdk.CustomEvent("e" + std::to_string(i), nullptr);
    // callCount is the number of calls received, not of calls kept, so a call keeps its number
    // when older ones drop out.
    EXPECT_EQ(world.sdk.callCount(), total);
    EXPECT_EQ(world.sdk.firstKept(), 10u);
    // Both ends just outside the kept range give nullptr: 9 was the last to be pushed out, and
    // `total` is one past the newest.
    EXPECT_EQ(world.sdk.CallAt(9), nullptr);
    EXPECT_EQ(world.sdk.CallAt(total), nullptr);
    EXPECT_EQ(*world.sdk.CallAt(10)->name, "e10");
    EXPECT_EQ(*world.sdk.CallAt(total - 1)->name, "e" + std::to_string(total - 1));
    EXPECT_EQ(Lines(outbox).size(), total) << "the outbox keeps them all";

    std::string why;
    // Asking from 0 is no error although those calls are gone; the answer begins at call 10.
    // "next" is one past the newest call, the number from which a later query would get just the
    // new ones.
    const auto all = AnalyticsCallsJson(world.engine, 0, why);
    ASSERT_TRUE(all) << why;
    EXPECT_EQ((*all)["calls"].size(), RecordingPublisherSdk::kKeptCalls);
    EXPECT_EQ((*all)["calls"][0]["name"], "e10");
    EXPECT_EQ((*all)["next"], total);
    const auto tail = AnalyticsCallsJson(world.engine, total - 2, why);
    ASSERT_TRUE(tail);
    EXPECT_EQ((*tail)["calls"].size(), 2u);
    // A start beyond the end succeeds with an empty list, and "next" comes back as `total`, not as
    // the number asked for.
    const auto none = AnalyticsCallsJson(world.engine, total + 5, why);
    ASSERT_TRUE(none);
    EXPECT_TRUE((*none)["calls"].empty());
    EXPECT_EQ((*none)["next"], total);
}

TEST(RecordingQuery, AnEngineWithoutTheStandInIsToldSo) {
    platform::Engine engine;
    std::string why;
    // The missing service gives an empty result with the reason in `why`, unlike an empty list of
    // calls, which counts as success.
    EXPECT_FALSE(AnalyticsCallsJson(engine, 0, why));
    EXPECT_EQ(why, "the program records no publisher SDK calls");
}

TEST_F(Recording, AdAnswersComeFromTheScenesValuesAndAreRecordedWithTheAnswer) {
    bool watched = false;
    // Without an AdAvailability component the two answers differ: no ad is ready, yet the internet
    // counts as reachable.
    EXPECT_FALSE(world.sdk.IsRewardedAvailable()) << "no values in the scene: nothing ready";
    EXPECT_TRUE(world.sdk.InternetReachable());
    auto& values = world.engine.scene().CreateObject("Net").AddComponent<AdAvailability>();
    values.rewardedAvailable = true;
    values.watched = false;
    EXPECT_TRUE(world.sdk.IsRewardedAvailable());
    EXPECT_FALSE(world.sdk.IsInterstitialAvailable());
    // The callback stores the opposite of what it is told. `watched` starts false, so it turns
    // true only if the callback has run, before ShowRewarded returned, and was given false.
    world.sdk.ShowRewarded("spin", [&watched](bool w) { watched = !w; });
    EXPECT_TRUE(watched) << "told it was skipped";
    // InternetReachable was asked as well but is not in the list: that question leaves no record.
    // The two "rewardedAvailable" entries are the questions before and after the component was
    // added.
    EXPECT_THAT(world.CallNames(), ElementsAre("rewardedAvailable", "rewardedAvailable",
                                               "interstitialAvailable", "rewardedShow"));
    EXPECT_EQ(world.CallsOf("rewardedAvailable")[1].data.dump(), R"({"available":true})");
    EXPECT_EQ(world.CallsOf("rewardedShow")[0].data.dump(), R"({"watched":false})");
}

TEST(RecordingOutbox, AFullDiskCostsOneErrorAndTheCallsAreStillKept) {
    // On Linux /dev/full can be opened, but writes to it fail as on a full disk, so this reaches
    // the failure of a write rather than of opening. Systems without the device skip the test.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    platform::Engine engine;
    platform::LogCapture log(engine.log());
    RecordingPublisherSdk sdk(engine, "/dev/full");
    for (int i = 0; i < 3; ++i)
        sdk.CustomEvent("e", nullptr);
    // Three calls but one error: the failure is reported once, not for each call that cannot be
    // written.
    EXPECT_EQ(log.CountErrors(), 1u);
    EXPECT_TRUE(log.ContainsError("analytics outbox \"/dev/full\": cannot write to it"));
    EXPECT_TRUE(sdk.outbox().failed());
    EXPECT_EQ(sdk.callCount(), 3u);
}

TEST(RecordingOutbox, AFolderThatCannotBeMadeCostsOneErrorNamingTheFile) {
    TempDirectory dir;
    // A plain file takes the name of the folder, so the folder cannot be created.
    platform::test::WriteFile(dir.path() / "data", "a file where the folder should be");
    platform::Engine engine;
    platform::LogCapture log(engine.log());
    RecordingPublisherSdk sdk(engine, dir.path() / "data" / "analytics.jsonl");
    sdk.ShowBanner();
    sdk.HideBanner();
    EXPECT_EQ(log.CountErrors(), 1u);
    EXPECT_TRUE(log.ContainsError("cannot make its folder"));
    EXPECT_TRUE(log.ContainsError((dir.path() / "data" / "analytics.jsonl").string()));
    EXPECT_EQ(sdk.callCount(), 2u);
}

TEST(RecordingOutbox, AMissingFolderIsMade) {
    TempDirectory dir;
    platform::Engine engine;
    RecordingPublisherSdk sdk(engine, dir.path() / "new" / "analytics.jsonl");
    sdk.ShowBanner();
    EXPECT_EQ(Lines(dir.path() / "new" / "analytics.jsonl").size(), 1u);
}

} // namespace
