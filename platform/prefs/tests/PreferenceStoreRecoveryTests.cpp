// What the store does when its process dies, its file is damaged or the disk
// cannot be used.

#include "platform/prefs/PreferenceStore.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using platform::test::ReadFile;
using platform::test::TempDirectory;
using platform::test::WriteFile;

namespace {

namespace fs = std::filesystem;

// The store files moved aside in `dir` (not their journal companions).
std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const bool companion =
            name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.find(".damaged-") != std::string::npos && !companion) out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A real store file with enough rows to span several pages.
void MakeStoreWithManyRows(const fs::path& dir) {
    Log log;
    PreferenceStore store(log, {dir});
    for (int i = 0; i < 300; ++i)
        if (!store.SetString("key" + std::to_string(i), std::string(100, 'v'))) std::abort();
}

void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    sqlite3_close(db);
}

// Runs `work` in a child process that then says whether it went well and waits
// to be killed: it never closes what it opened, so nothing is written at
// shutdown. Returns once the child is dead; true when `work` said it went well.
bool RunInChildThenKill(const std::function<bool()>& work) {
    int ready[2];
    if (pipe(ready) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(ready[0]);
        const char byte = work() ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        for (;;)
            pause();
    }
    close(ready[1]);
    char byte = 0;
    const bool said = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return said && byte == 'y' && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

TEST(PreferenceStoreRecovery, KeepsWhatAChildProcessSetBeforeItWasKilled) {
    TempDirectory dir;
    ASSERT_TRUE(RunInChildThenKill([&dir] {
        // Left open for the kill: neither is ever destroyed.
        auto* log = new Log;
        auto* store = new PreferenceStore(*log, {dir.path()});
        return store->SetString("saveKey", "record-1") && store->SetInt("Ads", 0) &&
               store->SetString("saveKey", "record-2");
    })) << "the child could not set its keys";

    // The sets live only in the write-ahead log: the store was never checkpointed.
    const fs::path file = dir.path() / "preferences.sqlite3";
    ASSERT_TRUE(fs::exists(fs::path(file.string() + "-wal")));
    EXPECT_GT(fs::file_size(fs::path(file.string() + "-wal")), 0u);

    Log log;
    LogCapture capture(log);
    PreferenceStore store(log, {dir.path()});
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.GetString("saveKey"), "record-2");
    EXPECT_EQ(store.GetInt("Ads", 1), 0);
    EXPECT_EQ(capture.CountErrors(), 0u);
    EXPECT_TRUE(MovedAside(dir.path()).empty());
}

TEST(PreferenceStoreRecovery, AKillAtAnyMomentLosesNoAcknowledgedSet) {
    // The child counts up, one set per number, says each number once its set
    // returned, and checkpoints as it goes (every few sets at a quiet moment,
    // now and then emptying the log), so that kills land between sets, inside
    // them and inside checkpoints.
    for (const int killAfter : {150, 900, 1700}) {
        TempDirectory dir;
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            Log log;
            PreferenceStoreSettings settings{dir.path()};
            settings.quietFrames = 0;
            settings.checkpointLogBytes = 40 * 4096;
            PreferenceStore store(log, settings);
            for (int n = 1;; ++n) {
                if (!store.SetInt("n", n)) _exit(2);
                if (write(acks[1], &n, sizeof n) != sizeof n) _exit(3);
                (void)store.CheckpointIfQuiet();
                if (n % 97 == 0) (void)store.Checkpoint();
            }
        }
        close(acks[1]);
        int acknowledged = 0, n = 0;
        while (acknowledged < killAfter && read(acks[0], &n, sizeof n) == sizeof n)
            acknowledged = n;
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped on its own: " << status;
        while (read(acks[0], &n, sizeof n) == sizeof n) // said before it died
            acknowledged = n;
        close(acks[0]);

        Log log;
        LogCapture capture(log);
        PreferenceStore store(log, {dir.path()});
        EXPECT_TRUE(store.persistent());
        // Every acknowledged set is there; at most the one in flight went further.
        const int kept = store.GetInt("n", -1);
        EXPECT_GE(kept, acknowledged) << "killed after " << killAfter;
        EXPECT_LE(kept, acknowledged + 1) << "killed after " << killAfter;
        EXPECT_EQ(capture.CountErrors(), 0u);
    }
}

TEST(PreferenceStoreRecovery, AHotJournalLeftByAKilledWriterIsRolledBack) {
    // A process killed inside a rollback-journal transaction that had already
    // spilled into the file (as a first start killed while it turns the journal
    // mode to WAL) leaves a hot journal beside the file. The store rolls it back
    // and goes on storing on disk, not in memory, this run and the next.
    TempDirectory dir;
    const fs::path file = dir.path() / "preferences.sqlite3";
    ASSERT_TRUE(RunInChildThenKill([&file] {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return false;
        const char* sql = "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1;"
                          "CREATE TABLE filler (x); BEGIN;"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                          " WHERE i < 2000) INSERT INTO filler SELECT randomblob(200) FROM n;";
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }));
    ASSERT_TRUE(fs::exists(fs::path(file.string() + "-journal"))) << "no hot journal was left";

    {
        Log log;
        LogCapture capture(log);
        PreferenceStore store(log, {dir.path()});
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(capture.CountErrors(), 0u);
        EXPECT_TRUE(MovedAside(dir.path()).empty()) << "a recoverable file was moved aside";
        EXPECT_TRUE(store.SetString("saveKey", "record"));
    }
    Log log;
    PreferenceStore store(log, {dir.path()});
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.GetString("saveKey"), "record");
}

TEST(PreferenceStoreRecovery, ADamagedFileIsMovedAsideAndAFreshStoreUsed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir, const fs::path& file)> damage;
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path&, const fs::path& file) {
             WriteFile(file, "saveKey=AAAA\nAds=1\n" + std::string(5000, '#'));
         }},
        {"a database header over garbage",
         [](const fs::path&, const fs::path& file) {
             WriteFile(file, std::string("SQLite format 3\0", 16) + std::string(8192, '\x7f'));
         }},
        {"a damaged page",
         [](const fs::path& dir, const fs::path& file) {
             MakeStoreWithManyRows(dir);
             std::string bytes = ReadFile(file);
             ASSERT_GT(bytes.size(), 3u * 4096u);
             // Wipe the b-tree header of page 2 (the table's root).
             for (std::size_t i = 4096; i < 4096 + 64; ++i)
                 bytes[i] = '\xff';
             WriteFile(file, bytes);
         }},
        {"a database of another shape",
         [](const fs::path&, const fs::path& file) {
             RunSql(file, "CREATE TABLE preferences (id INTEGER, name TEXT, data BLOB);"
                          "INSERT INTO preferences VALUES (1, 'saveKey', x'00');");
         }},
        {"a directory in its place",
         [](const fs::path&, const fs::path& file) { fs::create_directory(file); }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const fs::path file = dir.path() / "preferences.sqlite3";
        c.damage(dir.path(), file);
        const bool wasDirectory = fs::is_directory(file);
        const std::string damagedBytes = wasDirectory ? "" : ReadFile(file);

        Log log;
        LogCapture capture(log);
        {
            PreferenceStore store(log, {dir.path()});
            EXPECT_TRUE(capture.ContainsError(file.string()));
            EXPECT_TRUE(capture.ContainsError("moved it aside"));
            EXPECT_TRUE(store.persistent());

            // Moved, not deleted: the same bytes under a new name beside it.
            const auto moved = MovedAside(dir.path());
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(store.movedAsidePath(), moved[0]);
            EXPECT_TRUE(capture.ContainsError(moved[0].string()));
            if (!wasDirectory) {
                EXPECT_TRUE(ReadFile(moved[0]) == damagedBytes) << "the moved file changed";
            }

            // The fresh store is empty and works.
            EXPECT_FALSE(store.HasKey("saveKey"));
            EXPECT_FALSE(store.HasKey("key1"));
            EXPECT_TRUE(store.SetString("saveKey", "fresh"));
        }
        capture.Clear();
        PreferenceStore again(log, {dir.path()});
        EXPECT_EQ(again.GetString("saveKey"), "fresh");
        EXPECT_EQ(capture.CountErrors(), 0u);
        EXPECT_EQ(MovedAside(dir.path()).size(), 1u);
    }
}

TEST(PreferenceStoreRecovery, TheJournalOfADamagedFileMovesWithIt) {
    TempDirectory dir;
    const fs::path file = dir.path() / "preferences.sqlite3";
    WriteFile(file, std::string(4096, 'x'));
    WriteFile(file.string() + "-wal", "old journal");

    Log log;
    LogCapture capture(log);
    PreferenceStore store(log, {dir.path()});
    ASSERT_FALSE(store.movedAsidePath().empty());
    EXPECT_EQ(ReadFile(store.movedAsidePath().string() + "-wal"), "old journal");
    ASSERT_TRUE(store.SetInt("Ads", 1));
    EXPECT_EQ(store.GetInt("Ads"), 1);
}

TEST(PreferenceStoreRecovery, EachDamagedFileGetsItsOwnName) {
    TempDirectory dir;
    const fs::path file = dir.path() / "preferences.sqlite3";
    Log log;
    LogCapture capture(log);
    std::vector<fs::path> names;
    for (const char* bytes : {"first damaged file", "second damaged file", "third"}) {
        WriteFile(file, std::string(bytes) + std::string(600, '.'));
        PreferenceStore store(log, {dir.path()});
        names.push_back(store.movedAsidePath());
    }
    const auto moved = MovedAside(dir.path());
    ASSERT_EQ(moved.size(), 3u); // made within one second, none overwritten
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    EXPECT_EQ(ReadFile(names[0]).rfind("first damaged file", 0), 0u);
    EXPECT_EQ(ReadFile(names[1]).rfind("second damaged file", 0), 0u);
}

TEST(PreferenceStoreRecovery, AStoreLockedByAnotherProcessIsLeftAlone) {
    TempDirectory dir;
    {
        Log quiet;
        PreferenceStore seed(quiet, {dir.path()});
        ASSERT_TRUE(seed.SetString("saveKey", "theirs"));
    }
    const fs::path file = dir.path() / "preferences.sqlite3";
    // Exclusive locking mode keeps every other connection out of the file.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE preferences SET value = value; COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    Log log;
    LogCapture capture(log);
    PreferenceStoreSettings settings{dir.path()};
    settings.busyTimeoutMs = 0;
    {
        PreferenceStore store(log, settings);
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(store.movedAsidePath().empty());
        EXPECT_TRUE(capture.ContainsError(file.string()));
        EXPECT_TRUE(capture.ContainsError("in memory"));
        // The game goes on with values kept for this run.
        ASSERT_TRUE(store.SetString("saveKey", "ours, for now"));
        EXPECT_EQ(store.GetString("saveKey"), "ours, for now");
    }
    sqlite3_close(holder);
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    EXPECT_EQ(PreferenceStore(log, {dir.path()}).GetString("saveKey"), "theirs");
}

TEST(PreferenceStoreRecovery, ADataDirectoryThatCannotBeMadeFallsBackToMemory) {
    TempDirectory dir;
    WriteFile(dir.path() / "blocker", "a file where a directory should be");
    Log log;
    LogCapture capture(log);
    PreferenceStore store(log, {dir.path() / "blocker" / "gatherton"});
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(capture.ContainsError("blocker"));
    ASSERT_TRUE(store.SetInt("game.sound.state", 0));
    EXPECT_EQ(store.GetInt("game.sound.state", 1), 0);
    EXPECT_EQ(ReadFile(dir.path() / "blocker"), "a file where a directory should be");
}
