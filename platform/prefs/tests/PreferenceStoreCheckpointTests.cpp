// When the store's write-ahead log is copied into its file: only when asked, at
// a quiet moment after the log has grown (on the worker thread), and when the
// program pauses or quits.

#include "platform/prefs/PreferenceStore.h"

#include "SyncCounter.h"
#include "TempDirectory.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace platform;
using platform::test::TempDirectory;

namespace {

namespace fs = std::filesystem;

class CheckpointTest : public ::testing::Test {
protected:
    fs::path File() const { return dir.path() / "preferences.sqlite3"; }
    fs::path LogFile() const { return dir.path() / "preferences.sqlite3-wal"; }
    std::uintmax_t LogFileBytes() const {
        std::error_code ec;
        const auto n = fs::file_size(LogFile(), ec);
        return ec ? 0 : n;
    }

    // What the store file holds without its log: a copy of the file alone, read
    // by a connection of its own. Empty when the key is not in it.
    std::string InFileAlone(const char* key) const {
        const fs::path copy = dir.path() / "alone" / "copy.sqlite3";
        fs::create_directories(copy.parent_path());
        fs::copy_file(File(), copy, fs::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        std::string out;
        if (sqlite3_open(copy.c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &st,
                                   nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
                if (sqlite3_step(st) == SQLITE_ROW)
                    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    TempDirectory dir;
    Log log;
    LogCapture capture{log};
};

// Sets a value during a frame's Update when asked to.
class Saver : public Component {
public:
    void Update() override {
        if (!saveThisFrame) return;
        saveThisFrame = false;
        ok = ok && engine().GetService<PreferenceStore>()->SetInt("count", ++count);
    }
    bool saveThisFrame = false;
    int count = 0;
    bool ok = true;
};

} // namespace

TEST_F(CheckpointTest, CommitsStayInTheLogUntilACheckpointCopiesThemIntoTheFile) {
    PreferenceStore store(log, {dir.path()});
    // More commits than SQLite's own automatic checkpoint (1000 pages) would allow.
    for (int i = 1; i <= 1200; ++i)
        ASSERT_TRUE(store.SetString("saveKey", "record-" + std::to_string(i)));
    EXPECT_GE(store.logBytes(), 1200 * 4096);
    EXPECT_GT(LogFileBytes(), 1200u * 4096u);
    EXPECT_EQ(InFileAlone("saveKey"), "");
    EXPECT_EQ(store.checkpointCount(), 0u);

    ASSERT_TRUE(store.Checkpoint());
    EXPECT_EQ(store.logBytes(), 0);
    EXPECT_EQ(LogFileBytes(), 0u);
    EXPECT_EQ(InFileAlone("saveKey"), "record-1200");
    EXPECT_EQ(store.GetString("saveKey"), "record-1200");
    EXPECT_EQ(store.checkpointCount(), 1u);
    EXPECT_EQ(capture.CountErrors(), 0u);
}

TEST_F(CheckpointTest, NoSetWaitsForTheDiskNotEvenTheFirstAfterAnOpenOrACheckpoint) {
    platform::test::SyncCounter disk;
    PreferenceStoreSettings settings{dir.path()};
    settings.quietFrames = 1;
    settings.checkpointLogBytes = 1;
    const auto setsWait = [&](PreferenceStore& store, const char* when) {
        store.WaitForCheckpoint(); // the opening's, on the worker
        const int before = disk.syncs();
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(store.SetInt("n", i));
        EXPECT_EQ(disk.syncs(), before) << "sets " << when << " waited for the disk";
    };
    { // a new file, closed with commits in its log
        PreferenceStore store(log, settings);
        setsWait(store, "into a new file");
    }
    Engine engine;
    auto& store = engine.AddService<PreferenceStore>(engine.log(), settings);
    setsWait(store, "after opening a file");
    EXPECT_FALSE(store.CheckpointIfQuiet()); // the frame of the sets
    const int beforeCheckpoint = disk.syncs();
    ASSERT_TRUE(store.CheckpointIfQuiet());
    store.WaitForCheckpoint();
    EXPECT_GT(disk.syncs(), beforeCheckpoint); // the checkpoint itself does wait
    setsWait(store, "after a quiet checkpoint");
    engine.SetApplicationPaused(true);
    setsWait(store, "after a pause");
    EXPECT_EQ(store.GetInt("n"), 19);
}

TEST_F(CheckpointTest, AQuietMomentIsAFullLogAndQuietFramesNeverAFrameThatSaves) {
    // Frame by frame: whether it saves, and the checkpoints made once it ended.
    struct Frame {
        bool saves;
        unsigned checkpointsAfter;
    };
    const std::vector<Frame> frames = {
        // Three sets: the log is still below its size, however quiet it gets.
        {true, 0},
        {true, 0},
        {true, 0},
        {false, 0},
        {false, 0},
        {false, 0},
        {false, 0},
        // The log passes its size in frames that save: none of them checkpoints.
        {true, 0},
        {true, 0},
        {true, 0},
        {true, 0},
        // Three frames without a set: the third checkpoints, once.
        {false, 0},
        {false, 0},
        {false, 1},
        {false, 1},
        {false, 1},
        // A short log after the checkpoint waits again.
        {true, 1},
        {false, 1},
        {false, 1},
        {false, 1},
        {false, 1},
        // A set breaks the quiet stretch: the count starts again.
        {true, 1},
        {true, 1},
        {true, 1},
        {false, 1},
        {false, 1},
        {true, 1},
        {false, 1},
        {false, 1},
        {false, 2}};

    // A store file made beforehand, so that opening it commits nothing; each set
    // of a small value then adds one page to the log.
    { PreferenceStore made(log, {dir.path()}); }
    constexpr std::int64_t kPage = 4096;
    Engine engine;
    PreferenceStoreSettings settings{dir.path()};
    settings.quietFrames = 3;
    settings.checkpointLogBytes = 5 * kPage; // reached by the fifth set since a checkpoint
    auto& store = engine.AddService<PreferenceStore>(engine.log(), settings);
    ASSERT_EQ(store.logBytes(), 0);

    auto& saver = engine.scene().CreateObject("Saver").AddComponent<Saver>();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        saver.saveThisFrame = frames[i].saves;
        engine.RunFrame(1.f / 60.f);
        store.WaitForCheckpoint(); // what the worker was handed in the frame
        ASSERT_EQ(store.checkpointCount(), frames[i].checkpointsAfter) << "frame " << i;
        if (i == 0) {
            ASSERT_EQ(store.logBytes(), kPage) << "one set is not one page";
        }
    }
    EXPECT_TRUE(saver.ok);
    EXPECT_EQ(store.logBytes(), 0);
    EXPECT_EQ(InFileAlone("count"), std::to_string(saver.count));
}

TEST_F(CheckpointTest, ABusyGameHoldsTheQuietCheckpointUntilItHasBeenQuietLongEnough) {
    { PreferenceStore made(log, {dir.path()}); }
    constexpr std::int64_t kPage = 4096;
    Engine engine;
    PreferenceStoreSettings settings{dir.path()};
    settings.quietFrames = 3;
    settings.checkpointLogBytes = 2 * kPage;
    auto& store = engine.AddService<PreferenceStore>(engine.log(), settings);
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.SetInt("b", 2));
    ASSERT_GE(store.logBytes(), settings.checkpointLogBytes);

    // Ten busy frames that save nothing: none of them checkpoints.
    for (int i = 0; i < 10; ++i) {
        store.HoldCheckpoints();
        engine.RunFrame(1.f / 60.f);
        store.WaitForCheckpoint();
        ASSERT_EQ(store.checkpointCount(), 0u) << "busy frame " << i;
    }
    // Then quiet: the third frame without a hold or a set checkpoints.
    engine.RunFrame(1.f / 60.f);
    engine.RunFrame(1.f / 60.f);
    store.WaitForCheckpoint();
    EXPECT_EQ(store.checkpointCount(), 0u);
    engine.RunFrame(1.f / 60.f);
    store.WaitForCheckpoint();
    EXPECT_EQ(store.checkpointCount(), 1u);
    EXPECT_EQ(store.logBytes(), 0);
}

TEST_F(CheckpointTest, TheQuietCheckpointWaitsForTheDiskOnTheWorkerWhileFramesGoOnSaving) {
    platform::test::SyncCounter disk;
    { PreferenceStore made(log, {dir.path()}); }
    Engine engine;
    PreferenceStoreSettings settings{dir.path()};
    settings.quietFrames = 1;
    settings.checkpointLogBytes = 1;
    auto& store = engine.AddService<PreferenceStore>(engine.log(), settings);
    // Whatever fails below, the disk answers again before the engine closes the store.
    struct ReleaseAtEnd {
        platform::test::SyncCounter& disk;
        ~ReleaseAtEnd() { disk.Release(); }
    } releaseAtEnd{disk};
    const int syncsBeforeFrames = disk.syncsOnThisThread(); // opening may wait
    auto& saver = engine.scene().CreateObject("Saver").AddComponent<Saver>();
    saver.saveThisFrame = true;
    engine.RunFrame(1.f / 60.f);

    // The disk stops answering. The quiet frame hands the checkpoint over and ends.
    disk.Hold();
    engine.RunFrame(1.f / 60.f);
    ASSERT_TRUE(disk.WaitForHeldSync()) << "the checkpoint never waited for the disk";
    // While the worker waits, the game goes on saving, frame after frame.
    for (int i = 0; i < 5; ++i) {
        saver.saveThisFrame = true;
        engine.RunFrame(1.f / 60.f);
    }
    EXPECT_EQ(store.checkpointCount(), 0u) << "picked up before it ended";
    disk.Release();
    store.WaitForCheckpoint();

    EXPECT_EQ(store.checkpointCount(), 1u);
    EXPECT_EQ(disk.syncsOnThisThread(), syncsBeforeFrames) << "a frame waited for the disk";
    EXPECT_TRUE(saver.ok);
    EXPECT_EQ(saver.count, 6);
    EXPECT_EQ(InFileAlone("count"), "1"); // what the log held when it was handed over
    EXPECT_EQ(store.GetInt("count"), 6);
    EXPECT_GT(store.logBytes(), 0); // the sets made meanwhile wait for the next one
    EXPECT_EQ(capture.CountErrors(), 0u);
}

TEST_F(CheckpointTest, OpeningLeavesTheDiskToTheWorkerAndTheFirstSetFindsTheLogStarted) {
    platform::test::SyncCounter disk;
    { PreferenceStore made(log, {dir.path()}); } // making a file does wait, on the first start
    for (int start = 1; start <= 2; ++start) {
        const int before = disk.syncsOnThisThread();
        PreferenceStore store(log, {dir.path()});
        EXPECT_EQ(disk.syncsOnThisThread(), before) << "start " << start << " waited for the disk";
        store.WaitForCheckpoint();
        EXPECT_GT(disk.syncs(), 0);
        const int beforeSets = disk.syncs();
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(store.SetInt("start", start));
        EXPECT_EQ(disk.syncs(), beforeSets) << "start " << start;
        EXPECT_EQ(store.checkpointCount(), 0u) << "the opening's is not counted";
    }
    EXPECT_EQ(InFileAlone("start"), "2");
    EXPECT_EQ(capture.CountErrors(), 0u);
}

TEST_F(CheckpointTest, ClosingWaitsForTheWorkersCheckpointThenEmptiesTheLog) {
    platform::test::SyncCounter disk;
    PreferenceStoreSettings settings{dir.path()};
    settings.quietFrames = 1;
    settings.checkpointLogBytes = 1;
    struct ReleaseAtEnd {
        platform::test::SyncCounter& disk;
        ~ReleaseAtEnd() { disk.Release(); }
    } releaseAtEnd{disk};
    auto store = std::make_unique<PreferenceStore>(log, settings);
    ASSERT_TRUE(store->SetInt("n", 1));
    EXPECT_FALSE(store->CheckpointIfQuiet()); // the frame of the set
    disk.Hold();
    ASSERT_TRUE(store->CheckpointIfQuiet());
    ASSERT_TRUE(disk.WaitForHeldSync());
    ASSERT_TRUE(store->SetInt("n", 2));

    std::atomic<bool> closed{false};
    std::thread closer([&] {
        store.reset();
        closed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(closed) << "the store closed under its worker's checkpoint";
    disk.Release();
    closer.join();
    EXPECT_EQ(LogFileBytes(), 0u);
    EXPECT_EQ(InFileAlone("n"), "2");
    EXPECT_EQ(capture.CountErrors(), 0u);
}

TEST_F(CheckpointTest, PausingAndQuittingCheckpointWhateverTheLogHolds) {
    Engine engine;
    auto& store =
        engine.AddService<PreferenceStore>(engine.log(), PreferenceStoreSettings{dir.path()});
    ASSERT_TRUE(store.SetString("saveKey", "before pause"));
    ASSERT_GT(LogFileBytes(), 0u);

    engine.SetApplicationPaused(true);
    EXPECT_EQ(store.checkpointCount(), 1u);
    EXPECT_EQ(store.logBytes(), 0);
    EXPECT_EQ(InFileAlone("saveKey"), "before pause");

    engine.SetApplicationPaused(false); // coming back writes nothing
    EXPECT_EQ(store.checkpointCount(), 1u);
    ASSERT_TRUE(store.SetString("saveKey", "before quit"));
    engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(InFileAlone("saveKey"), "before pause"); // a short log waits

    engine.NotifyQuitting();
    EXPECT_EQ(store.checkpointCount(), 2u);
    EXPECT_EQ(LogFileBytes(), 0u);
    EXPECT_EQ(InFileAlone("saveKey"), "before quit");
    EXPECT_EQ(capture.CountErrors(), 0u);
}

TEST_F(CheckpointTest, AReaderElsewhereShortensACheckpointButLosesNothing) {
    PreferenceStoreSettings settings{dir.path()};
    settings.busyTimeoutMs = 0;
    settings.quietFrames = 1;
    settings.checkpointLogBytes = 1;
    PreferenceStore store(log, settings);
    ASSERT_TRUE(store.SetInt("n", 1));

    // Another connection reads the store as it is now and keeps reading.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM preferences;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    for (int n = 2; n <= 5; ++n)
        ASSERT_TRUE(store.SetInt("n", n));

    // The quiet checkpoint copies what the reader allows, keeps the rest, and
    // does not try again in every quiet frame that follows.
    EXPECT_FALSE(store.CheckpointIfQuiet()); // the frame of the sets
    EXPECT_TRUE(store.CheckpointIfQuiet());
    EXPECT_GT(store.logBytes(), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(store.CheckpointIfQuiet());

    // Emptying the log must wait for the reader: refused, named, nothing lost.
    const PreferenceResult blocked = store.Checkpoint();
    EXPECT_FALSE(blocked.ok);
    EXPECT_NE(blocked.error.find(File().string()), std::string::npos) << blocked.error;
    EXPECT_EQ(store.GetInt("n"), 5);

    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_TRUE(store.Checkpoint());
    EXPECT_EQ(store.logBytes(), 0);
    EXPECT_EQ(InFileAlone("n"), "5");
}

TEST_F(CheckpointTest, AStoreInMemoryHasNoLogAndCheckpointsTriviallySucceed) {
    PreferenceStore store(log, {}); // no data directory: memory only
    ASSERT_FALSE(store.persistent());
    ASSERT_TRUE(store.SetInt("Ads", 1));
    EXPECT_EQ(store.logBytes(), 0);
    EXPECT_TRUE(store.Checkpoint());
    EXPECT_FALSE(store.CheckpointIfQuiet());
    EXPECT_EQ(store.GetInt("Ads"), 1);
}
