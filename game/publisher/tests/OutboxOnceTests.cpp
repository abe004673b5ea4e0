// The outbox file holds every call exactly once, in sequence order, whatever
// stops the program: a call made inside a store transaction is written once the
// transaction has committed (never when it rolls back), numbers continue across
// runs, and a start writes the committed calls a stop left out of the file and
// nothing that the file already has.

#include "PublisherWorld.h"

#include "game/publisher/AnalyticsRows.h"

#include "platform/prefs/PreferenceTransaction.h"

#include <gmock/gmock.h>

#include <sstream>

using namespace game;
using namespace game::testing;
using platform::test::ReadFile;
using platform::test::TempDirectory;
using platform::test::WriteFile;

namespace {

// (seq, name) of every line of the file.
std::vector<std::pair<std::uint64_t, std::string>> Lines(const std::filesystem::path& file) {
    std::vector<std::pair<std::uint64_t, std::string>> out;
    std::istringstream in(std::filesystem::exists(file) ? ReadFile(file) : std::string());
    for (std::string line; std::getline(in, line);) {
        const CallJson json = CallJson::parse(line);
        out.emplace_back(json.at("seq").get<std::uint64_t>(),
                         json.at("name").is_null() ? "" : json.at("name").get<std::string>());
    }
    return out;
}

using Seen = std::vector<std::pair<std::uint64_t, std::string>>;

struct Outbox : ::testing::Test {
    TempDirectory dir;
    std::filesystem::path file = dir.path() / "analytics.jsonl";
};

TEST_F(Outbox, ACallInATransactionIsWrittenWhenItCommitsAndARolledBackOneNever) {
    PublisherWorld world(dir.path());
    world.sdk.CustomEvent("before", nullptr);
    {
        platform::PreferenceTransaction transaction(world.store);
        world.sdk.CustomEvent("kept", nullptr);
        EXPECT_EQ(Lines(file), (Seen{{1, "before"}})) << "not before the commit";
        (void)transaction.Commit();
    }
    {
        platform::PreferenceTransaction transaction(world.store);
        world.sdk.CustomEvent("dropped", nullptr);
        transaction.Rollback();
    }
    world.engine.RunFrame(PublisherWorld::kFrame); // the end of the frame writes what committed
    world.sdk.CustomEvent("after", nullptr);
    EXPECT_EQ(Lines(file), (Seen{{1, "before"}, {2, "kept"}, {4, "after"}}));
    EXPECT_EQ(world.log.CountErrors(), 0u);
}

TEST_F(Outbox, NumbersContinueAcrossRunsAndTheRowsTheFileHoldsAreDropped) {
    {
        PublisherWorld world(dir.path());
        world.sdk.CustomEvent("one", nullptr);
        world.sdk.CustomEvent("two", nullptr);
    }
    PublisherWorld world(dir.path());
    EXPECT_EQ(world.sdk.nextSequence(), 3u);
    EXPECT_FALSE(world.store.HasKey("analytics.row.1")) << "in the file: dropped at start";
    world.sdk.CustomEvent("three", nullptr);
    EXPECT_EQ(Lines(file), (Seen{{1, "one"}, {2, "two"}, {3, "three"}}));
}

// The windows a kill can hit, made by hand: rows committed but not in the file,
// rows in the file not yet dropped, a line cut short.
TEST_F(Outbox, AStartWritesTheCommittedCallsTheFileLacksAndNothingItHas) {
    const std::string line = R"({"call":"customEvent","name":"%","level":null,"data":null,)"
                             R"("time":0.5,"seq":#})";
    const auto lineOf = [&](const char* name, int seq) {
        std::string out = line;
        out.replace(out.find('%'), 1, name);
        out.replace(out.find('#'), 1, std::to_string(seq));
        return out;
    };
    struct Case {
        const char* what;
        std::string file;      // what the file holds at the start
        std::vector<int> rows; // committed rows (1: "a", 2: "b", 3: "c")
        Seen expected;
    };
    const std::string a = lineOf("a", 1), b = lineOf("b", 2), c = lineOf("c", 3);
    // clang-format off
    const Case cases[] = {
        {"killed after a commit, before the write", a + "\n", {1, 2, 3},
         {{1, "a"}, {2, "b"}, {3, "c"}}},
        {"killed after the write, before the rows were dropped", a + "\n" + b + "\n", {1, 2},
         {{1, "a"}, {2, "b"}}},
        {"killed inside a write: the cut line is written again whole",
         a + "\n" + b.substr(0, 20), {1, 2}, {{1, "a"}, {2, "b"}}},
        {"no file at all", "", {1, 2}, {{1, "a"}, {2, "b"}}},
    };
    // clang-format on
    for (const Case& k : cases) {
        TempDirectory here;
        const std::filesystem::path out = here.path() / "analytics.jsonl";
        {
            platform::Engine engine;
            platform::PreferenceStore store(engine.log(), {here.path()});
            AnalyticsRows rows(&store);
            const std::string all[] = {a, b, c};
            for (const int seq : k.rows)
                ASSERT_TRUE(rows.Put(static_cast<std::uint64_t>(seq), all[seq - 1]));
        }
        if (!k.file.empty()) WriteFile(out, k.file);
        PublisherWorld world(here.path());
        EXPECT_EQ(Lines(out), k.expected) << k.what;
        EXPECT_EQ(world.sdk.nextSequence(), static_cast<std::uint64_t>(k.rows.back() + 1))
            << k.what;
        EXPECT_EQ(world.log.CountErrors(), 0u) << k.what;
    }
}

} // namespace
