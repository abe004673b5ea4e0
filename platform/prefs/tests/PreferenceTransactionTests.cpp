// Transactions of the preference store: several changes kept together or not at
// all, free when nothing is written, joined when nested, and composed with the
// store's checkpoints and a kill of the process.

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PreferenceTransaction.h"

#include "ReadElsewhere.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using platform::test::TempDirectory;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    TransactionTest() {
        EXPECT_TRUE(store.SetString("progress", "old"));
        EXPECT_TRUE(store.SetInt("bonus", 0));
    }

    // What another connection (another process would use one) reads under `key`.
    std::string Elsewhere(const char* key) const {
        return platform::test::ReadElsewhere(store.path(), key);
    }

    TempDirectory dir;
    Log log;
    LogCapture capture{log};
    PreferenceStore store{log, Settings(dir.path())};

private:
    static PreferenceStoreSettings Settings(const std::filesystem::path& dir) {
        PreferenceStoreSettings settings{dir};
        settings.quietFrames = 0;        // every frame without a set is quiet
        settings.checkpointLogBytes = 1; // and any log is worth a checkpoint
        settings.busyTimeoutMs = 0;      // a locked store fails at once
        return settings;
    }
};

} // namespace

TEST_F(TransactionTest, ItsChangesAreSeenInsideAndKeptTogetherWhenItCommits) {
    PreferenceTransaction transaction(store);
    ASSERT_TRUE(store.SetInt("bonus", 75));
    ASSERT_TRUE(store.SetString("progress", "new"));
    EXPECT_EQ(store.GetInt("bonus"), 75);
    EXPECT_EQ(Elsewhere("bonus"), "0");
    EXPECT_EQ(Elsewhere("progress"), "old");

    EXPECT_TRUE(transaction.Commit());
    EXPECT_EQ(Elsewhere("bonus"), "75");
    EXPECT_EQ(Elsewhere("progress"), "new");
    EXPECT_EQ(store.transactionDepth(), 0);
    EXPECT_EQ(capture.CountErrors(), 0u);
}

TEST_F(TransactionTest, LeavingTheScopeWithoutCommittingKeepsNone) {
    {
        PreferenceTransaction transaction(store);
        ASSERT_TRUE(store.SetInt("bonus", 75));
        ASSERT_TRUE(store.DeleteKey("progress"));
    }
    EXPECT_EQ(store.GetInt("bonus"), 0);
    EXPECT_EQ(store.GetString("progress"), "old");
    EXPECT_EQ(capture.CountErrors(), 0u);
    ASSERT_TRUE(store.SetInt("bonus", 1)); // outside, sets commit at once again
    EXPECT_EQ(Elsewhere("bonus"), "1");
}

TEST_F(TransactionTest, OneInWhichNothingIsWrittenRunsNoSql) {
    const std::uint64_t before = store.sqlTransactionCount();
    const std::int64_t logBefore = store.logBytes();
    for (int frame = 0; frame < 3; ++frame) {
        PreferenceTransaction transaction(store);
        EXPECT_EQ(store.GetString("progress"), "old"); // reading is not writing
        EXPECT_FALSE(store.transactionWritten());
        EXPECT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(store.sqlTransactionCount(), before);
    EXPECT_EQ(store.logBytes(), logBefore);

    // The first write opens it, once.
    PreferenceTransaction transaction(store);
    ASSERT_TRUE(store.SetInt("bonus", 1));
    ASSERT_TRUE(store.SetInt("bonus", 2));
    EXPECT_TRUE(store.transactionWritten());
    EXPECT_TRUE(transaction.Commit());
    EXPECT_EQ(store.sqlTransactionCount(), before + 1);
}

TEST_F(TransactionTest, ANestedOneJoinsTheOuterAndARollbackInsideUndoesTheWhole) {
    {
        PreferenceTransaction outer(store);
        ASSERT_TRUE(store.SetInt("bonus", 75));
        {
            PreferenceTransaction inner(store);
            ASSERT_TRUE(store.SetString("progress", "new"));
            EXPECT_TRUE(inner.Commit()); // commits nothing by itself
        }
        EXPECT_EQ(store.transactionDepth(), 1);
        EXPECT_EQ(Elsewhere("progress"), "old");
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(Elsewhere("bonus"), "75");
    EXPECT_EQ(Elsewhere("progress"), "new");

    PreferenceTransaction outer(store);
    ASSERT_TRUE(store.SetInt("bonus", 150));
    {
        PreferenceTransaction inner(store);
        ASSERT_TRUE(store.SetString("progress", "newer"));
        inner.Rollback();
    }
    const PreferenceResult commit = outer.Commit();
    EXPECT_FALSE(commit.ok);
    EXPECT_NE(commit.error.find("rolled back"), std::string::npos) << commit.error;
    EXPECT_EQ(store.GetInt("bonus"), 75);
    EXPECT_EQ(store.GetString("progress"), "new");
}

TEST_F(TransactionTest, AChangeThatFailsInsideRollsBackTheOthersWithIt) {
    // Refused by the store itself.
    {
        PreferenceTransaction transaction(store);
        ASSERT_TRUE(store.SetString("progress", "partial"));
        EXPECT_FALSE(store.SetFloat("f", std::nanf("")));
        EXPECT_FALSE(transaction.Commit().ok);
    }
    EXPECT_EQ(store.GetString("progress"), "old");

    // Refused by SQLite: another writer holds the write lock at the first set.
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(store.path().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        PreferenceTransaction transaction(store);
        EXPECT_FALSE(store.SetInt("bonus", 99));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ASSERT_TRUE(store.SetString("progress", "partial")); // goes through on its own
        EXPECT_FALSE(transaction.Commit().ok);
    }
    EXPECT_TRUE(capture.ContainsError("the transaction it is in will be rolled back"));
    EXPECT_EQ(store.GetString("progress"), "old");
    EXPECT_EQ(store.GetInt("bonus"), 0);
    EXPECT_EQ(Elsewhere("progress"), "old");
}

TEST_F(TransactionTest, CheckpointsWaitForItsEndAndThenHappen) {
    ASSERT_GT(store.logBytes(), 0);
    const std::uint64_t before = store.checkpointCount();
    {
        PreferenceTransaction transaction(store);
        ASSERT_TRUE(store.SetInt("bonus", 5));
        store.HoldCheckpoints();
        EXPECT_FALSE(store.CheckpointIfQuiet()); // never inside one, quiet or not
        EXPECT_FALSE(store.CheckpointIfQuiet());
        EXPECT_TRUE(store.Checkpoint()); // asked for: made at the end
        EXPECT_EQ(store.checkpointCount(), before);
        EXPECT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(store.checkpointCount(), before + 1);
    EXPECT_EQ(store.logBytes(), 0);
    EXPECT_EQ(Elsewhere("bonus"), "5");
    EXPECT_EQ(capture.CountErrors(), 0u);

    // A quiet moment after the transaction checkpoints as usual.
    ASSERT_TRUE(store.SetInt("bonus", 6));
    EXPECT_TRUE(store.CheckpointIfQuiet());
}

// A child process writes inside a transaction and is killed at a chosen moment;
// the next open finds every change of the transaction or none of them.
TEST(PreferenceTransactionKill, AKillBeforeTheCommitKeepsNoneAndAfterItKeepsAll) {
    for (const bool commitFirst : {false, true}) {
        SCOPED_TRACE(commitFirst ? "killed after the commit" : "killed between the writes");
        TempDirectory dir;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            Log log;
            PreferenceStore store(log, {dir.path()});
            bool ok = store.SetString("progress", "old") && store.SetInt("bonus", 0);
            store.BeginTransaction();
            ok = ok && store.SetInt("bonus", 75) && store.SetString("report", "step1");
            if (commitFirst)
                ok = ok && store.SetString("progress", "node1") && store.CommitTransaction();
            const char byte = ok ? 'y' : 'n';
            if (write(ready[1], &byte, 1) != 1) _exit(2);
            for (;;)
                pause();
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        ASSERT_EQ(byte, 'y');
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        Log log;
        LogCapture capture(log);
        PreferenceStore store(log, {dir.path()});
        EXPECT_EQ(store.GetInt("bonus", -1), commitFirst ? 75 : 0);
        EXPECT_EQ(store.HasKey("report"), commitFirst);
        EXPECT_EQ(store.GetString("progress"), commitFirst ? "node1" : "old");
        EXPECT_EQ(capture.CountErrors(), 0u);
    }
}
