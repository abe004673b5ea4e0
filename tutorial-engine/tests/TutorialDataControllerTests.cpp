// Tutorial progress in the preference store: loaded at Begin, saved whole on
// each completed node, and an unreadable record kept aside instead of lost.

#include "tutorial-engine/TutorialDataController.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/RecordBackup.h"
#include "platform/prefs/tests/TempDirectory.h"

#include <gtest/gtest.h>

using namespace Snippets::Tutorial;
using platform::PreferenceEntry;
using platform::test::TempDirectory;

namespace {

// Written out instead of taken from TutorialDataController::saveKey. Changing that constant makes
// these tests fail, as it would also leave progress already stored under this key unread.
constexpr const char* kKey = "TutorialDataController";

// Order matters: the store uses the directory and the log, so it is declared last and destroyed
// first. The capture is attached before the store is built and before any controller loads, so
// load errors are counted.
struct Store {
    TempDirectory dir;
    platform::Log log;
    platform::LogCapture capture{log};
    platform::PreferenceStore store{log, platform::PreferenceStoreSettings{dir.path()}};

    // Stands for one start of the game: the new controller knows only what the store holds at that
    // moment.
    TutorialDataController Load() { return TutorialDataController(&store, log); }
};

// Builds an entry of type Text, so that damaged text can be stored and later compared as a whole
// entry, like the integer and the BLOB.
PreferenceEntry Text(std::string text) {
    PreferenceEntry e;
    e.type = PreferenceEntry::Type::Text;
    e.bytes = std::move(text);
    return e;
}

} // namespace

TEST(TutorialProgress, CompletedNodesAreSavedAtOnceAndLoadedByTheNextController) {
    Store s;
    {
        TutorialDataController first = s.Load();
        EXPECT_TRUE(first.CompletedNodes().empty());
        EXPECT_FALSE(s.store.HasKey(kKey)); // nothing written until a node completes
        first.CompleteNode("Intro");
        // Read straight after the call: completing a node writes the record itself, with no
        // separate save. Each save rewrites the whole list, so the next one holds both keys.
        EXPECT_EQ(s.store.GetString(kKey), R"({"CompletedNodes":["Intro"]})");
        first.CompleteNode("Houses");
        EXPECT_TRUE(first.HasKey("Houses"));
        EXPECT_FALSE(first.HasKey("Shop"));
    }
    TutorialDataController next = s.Load();
    // The first controller is gone by now, so these keys can come only from the store. They keep
    // the order of completion.
    EXPECT_EQ(next.CompletedNodes(), (std::vector<std::string>{"Intro", "Houses"}));
    EXPECT_TRUE(next.HasKey("Intro"));
    EXPECT_TRUE(s.capture.Contains("Node with key: Houses completed"));
    EXPECT_EQ(s.capture.CountErrors(), 0u);
}

TEST(TutorialProgress, ResetForgetsInMemoryOnlyUntilTheNextNodeCompletes) {
    Store s;
    ASSERT_TRUE(s.store.SetString(kKey, R"({"CompletedNodes":["A","B"]})"));
    TutorialDataController c = s.Load();
    // Reset empties the list in memory and writes nothing. A controller loaded at this point would
    // still get A and B.
    c.Reset();
    EXPECT_FALSE(c.HasKey("A"));
    EXPECT_TRUE(c.CompletedNodes().empty());
    EXPECT_EQ(s.store.GetString(kKey), R"({"CompletedNodes":["A","B"]})");
    c.CompleteNode("C");
    // The save writes the list in memory as it stands, so A and B disappear from the store here
    // and not at Reset.
    EXPECT_EQ(s.store.GetString(kKey), R"({"CompletedNodes":["C"]})");
}

TEST(TutorialProgress, AnUnreadableRecordStartsWithNoNodesAndIsKeptAsideAsItWas) {
    PreferenceEntry integer;
    integer.type = PreferenceEntry::Type::Integer;
    integer.integer = 3;
    PreferenceEntry blob;
    blob.type = PreferenceEntry::Type::Blob;
    // The bytes are a valid record; the entry is refused for its type alone.
    blob.bytes = R"({"CompletedNodes":[]})";
    struct Case {
        PreferenceEntry entry;
        const char* reason;
    };
    // The first text lacks its closing brackets. The third is 2 << 20 = 2097152 spaces, twice the
    // limit of 1048576 bytes, and is refused for its size.
    const Case cases[] = {
        {Text("{\"CompletedNodes\":[\"Intro\""), "not JSON"},
        {Text(R"({"CompletedNodes":{"Intro":true}})"), "not an array"},
        {Text(std::string(2 << 20, ' ')), "more than the 1048576"},
        {integer, "it is stored as an integer, not as text"},
        {blob, "it is stored as a BLOB, not as text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Store s;
        ASSERT_TRUE(s.store.SetEntry(kKey, c.entry));
        TutorialDataController loaded = s.Load();
        EXPECT_TRUE(loaded.CompletedNodes().empty());
        // With exactly one error logged, the checks below all look at the same line: it has to
        // name the record, the reason and the key of the kept copy.
        ASSERT_EQ(s.capture.CountErrors(), 1u);
        EXPECT_TRUE(s.capture.ContainsError("TutorialDataController: the record under "
                                            "\"TutorialDataController\" cannot be read"));
        EXPECT_TRUE(s.capture.ContainsError(c.reason));
        EXPECT_TRUE(s.capture.ContainsError("kept under \"TutorialDataController.unreadable\""));
        // Compared as an entry and not through GetString, because two of the cases are not text.
        EXPECT_EQ(s.store.GetEntry("TutorialDataController.unreadable"), c.entry);

        // The first save writes a fresh record and leaves the kept one as it was.
        loaded.CompleteNode("Intro");
        EXPECT_EQ(s.store.GetString(kKey), R"({"CompletedNodes":["Intro"]})");
        EXPECT_EQ(s.store.GetEntry("TutorialDataController.unreadable"), c.entry);
    }
}

TEST(TutorialProgress, EachDistinctUnreadableTextIsKeptOnceAndTheCopiesAreBounded) {
    Store s;
    const auto damaged = [](int n) { return Text("damaged " + std::to_string(n)); };
    // Three starts that meet the same damaged text. The first keeps it aside, the other two find
    // it already kept and must not use up another place.
    for (int start = 0; start < 3; ++start) {
        ASSERT_TRUE(s.store.SetEntry(kKey, damaged(1)));
        (void)s.Load();
    }
    EXPECT_TRUE(s.capture.ContainsError("the same value is already kept under "
                                        "\"TutorialDataController.unreadable\""));
    EXPECT_FALSE(s.store.HasKey("TutorialDataController.unreadable.2"));

    // Text 1 already has its place. Texts 2 to kMaxBackups fill the rest, and the last one,
    // kMaxBackups + 1, finds none left and is reported as not kept.
    for (int n = 2; n <= platform::RecordBackup::kMaxBackups + 1; ++n) {
        ASSERT_TRUE(s.store.SetEntry(kKey, damaged(n)));
        (void)s.Load();
    }
    // Copy n still holds text n: a full set refuses the newcomer and does not overwrite an older
    // copy.
    for (int n = 1; n <= platform::RecordBackup::kMaxBackups; ++n)
        EXPECT_EQ(s.store.GetEntry(platform::RecordBackup::BackupKey(kKey, n)), damaged(n)) << n;
    EXPECT_FALSE(s.store.HasKey("TutorialDataController.unreadable.9"));
    EXPECT_TRUE(s.capture.ContainsError("NOT kept"));
}

TEST(TutorialProgress, WithoutAStoreProgressLivesForTheRunAndTheLogSaysSo) {
    platform::Log log;
    platform::LogCapture capture(log);
    // A null store is allowed. The error is logged by the constructor, and completed nodes are
    // then held in memory only.
    TutorialDataController c(nullptr, log);
    EXPECT_TRUE(capture.ContainsError("no preference store"));
    c.CompleteNode("Intro");
    EXPECT_TRUE(c.HasKey("Intro"));
}
