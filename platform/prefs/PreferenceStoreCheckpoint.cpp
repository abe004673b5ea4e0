// PreferenceStore, checkpoints of the write-ahead log: at a quiet moment, at a pause, on demand;
// and the length of the log, tracked by SQLite's commit hook.
#include "platform/prefs/PreferenceStore.h"

#include "platform/prefs/CheckpointWorker.h"
#include "platform/prefs/SqliteStatements.h"

#include <sqlite3.h>

#include <cstdio>
#include <utility>

namespace platform {

int PreferenceStore::LogGrew(void* store, sqlite3*, const char*, int pages) {
    auto& self = *static_cast<PreferenceStore*>(store);
    // A log restarted by SQLite counts from its first page again.
    if (pages < self.logBase_) self.logBase_ = 0;
    self.logPages_ = pages - self.logBase_;
    self.logFrames_ = pages;
    self.wroteSinceHandOff_ = true;
    return SQLITE_OK;
}

void PreferenceStore::StartWorker(const std::string& target) {
    worker_ = std::make_unique<CheckpointWorker>(target, settings_.busyTimeoutMs, userVersion_);
}

void PreferenceStore::CollectCheckpoint(bool wait) {
    if (!worker_) return;
    const std::optional<CheckpointWorker::Outcome> outcome =
        wait ? worker_->Wait() : worker_->Collect();
    if (!outcome) return;
    const bool opening = std::exchange(openingOnWorker_, false);
    if (outcome->rc != SQLITE_OK) {
        (void)Fail("preference store: checkpoint of " + path_.string() +
                   " failed: " + outcome->error + "; the commits stay in the log");
        return;
    }
    if (!opening) ++checkpoints_; // the opening's is not counted
    if (outcome->logStarted) {
        // The worker's commit started the next log: its pages need no copying.
        // (Commits of this connection since the hand-off were counted by the
        // hook; the count stays as it is, at worst a little long.)
        if (!wroteSinceHandOff_) {
            logBase_ = outcome->logFramesAfterStart;
            logPages_ = 0;
        }
        return;
    }
    // The log goes on: its first `copied` pages are in the file now.
    const std::int64_t frames = wroteSinceHandOff_ ? logFrames_ : outcome->logFrames;
    logBase_ = outcome->copied;
    logPages_ = frames > logBase_ ? frames - logBase_ : 0;
}

PreferenceResult PreferenceStore::RunCheckpoint(int mode) {
    if (!db_ || !logged_) return {};
    int logFrames = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &logFrames, &copied);
    // What the checkpoint could not copy (another connection still reads it) stays due.
    logPages_ = logFrames > copied ? logFrames - copied : 0;
    if (logPages_ == 0) logBase_ = 0; // the next write starts the log anew
    if (rc == SQLITE_OK) {
        ++checkpoints_;
        return {};
    }
    if (rc == SQLITE_BUSY && mode == SQLITE_CHECKPOINT_TRUNCATE) {
        // Another connection kept the log from being emptied; the commits are safe in it.
        return Fail("preference store: cannot empty the write-ahead log of " + path_.string() +
                    ": another connection is using it; the commits stay in the log");
    }
    return Fail("preference store: checkpoint of " + path_.string() +
                " failed: " + sqlite3_errmsg(db_) + "; the commits stay in the log");
}

void PreferenceStore::StartLog() {
    // Any write does; this one changes nothing (it sets the file's version
    // number to what it is).
    char sql[48];
    std::snprintf(sql, sizeof sql, "PRAGMA user_version = %d", userVersion_);
    if (RunOnce(db_, sql) != SQLITE_OK) return;
    // Its page needs no copying: the log's length counts from after it.
    logBase_ += logPages_;
    logPages_ = 0;
}

PreferenceResult PreferenceStore::Checkpoint() {
    // One checkpointer at a time: the worker's ends first, and lets the log go.
    CollectCheckpoint(true);
    if (worker_) worker_->Unpin();
    if (transactionDepth_ > 0) {
        // SQLite cannot checkpoint past a transaction of its own connection.
        checkpointDeferred_ = true;
        return {};
    }
    quietAttemptMade_ = true;
    return RunCheckpoint(SQLITE_CHECKPOINT_TRUNCATE);
}

bool PreferenceStore::CheckpointIfQuiet() {
    CollectCheckpoint(false);
    if (wroteThisFrame_)
        wroteThisFrame_ = false;
    else if (framesWithoutWrite_ < settings_.quietFrames)
        ++framesWithoutWrite_;
    if (transactionDepth_ > 0 || quietAttemptMade_ || framesWithoutWrite_ < settings_.quietFrames ||
        logBytes() < settings_.checkpointLogBytes || logPages_ == 0)
        return false;
    if (worker_) {
        // The worker checkpoints; this frame goes on. Picked up in a later frame.
        if (!worker_->Start(CheckpointWorker::Job::Quiet))
            return false; // the last one is still under way
        quietAttemptMade_ = true;
        wroteSinceHandOff_ = false;
        return true;
    }
    quietAttemptMade_ = true;
    // Passive: never waits for another connection, so a quiet frame stays short.
    const bool done = static_cast<bool>(RunCheckpoint(SQLITE_CHECKPOINT_PASSIVE));
    if (done && logPages_ == 0) StartLog();
    return done;
}

void PreferenceStore::ApplicationPaused(Engine&, bool paused) {
    if (!paused) return;
    if (transactionDepth_ > 0) {
        checkpointDeferred_ = true; // made when the transaction ends
        return;
    }
    if (Checkpoint() && logPages_ == 0) StartLog(); // the game may go on after the pause
}

} // namespace platform
