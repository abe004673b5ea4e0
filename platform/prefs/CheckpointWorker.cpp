#include "platform/prefs/CheckpointWorker.h"

#include "platform/prefs/SqliteStatements.h"

#include <sqlite3.h>

#include <cstdio>

namespace platform {

namespace {

// The worker connection's commit hook: the log's length after its own commit.
int NoteLogLength(void* frames, sqlite3*, const char*, int pages) {
    *static_cast<int*>(frames) = pages;
    return SQLITE_OK;
}

} // namespace

CheckpointWorker::CheckpointWorker(std::string file, int busyTimeoutMs, int userVersion)
    : file_(std::move(file)), busyTimeoutMs_(busyTimeoutMs), userVersion_(userVersion),
      thread_([this] { Run(); }) {}

CheckpointWorker::~CheckpointWorker() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !requested_ && !running_; });
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool CheckpointWorker::Start(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (requested_ || running_ || finished_) return false;
        requested_ = true;
        job_ = job;
    }
    changed_.notify_all();
    return true;
}

bool CheckpointWorker::pending() const {
    std::lock_guard lock(mutex_);
    return requested_ || running_ || finished_;
}

std::optional<CheckpointWorker::Outcome> CheckpointWorker::Collect() {
    std::lock_guard lock(mutex_);
    std::optional<Outcome> out = std::move(finished_);
    finished_.reset();
    return out;
}

std::optional<CheckpointWorker::Outcome> CheckpointWorker::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !requested_ && !running_; });
    std::optional<Outcome> out = std::move(finished_);
    finished_.reset();
    return out;
}

void CheckpointWorker::Unpin() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !requested_ && !running_; });
    // The worker is idle and waits on the lock held here: its connection is free.
    if (pinned_) (void)RunOnce(pin_, "COMMIT");
    pinned_ = false;
}

void CheckpointWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) break;
        requested_ = false;
        running_ = true;
        const Job job = job_;
        lock.unlock();
        Outcome outcome = CheckpointNow(job);
        lock.lock();
        running_ = false;
        finished_ = std::move(outcome);
        changed_.notify_all();
    }
    lock.unlock();
    if (pinned_) (void)RunOnce(pin_, "COMMIT");
    sqlite3_close(pin_);
    sqlite3_close(db_);
    pin_ = db_ = nullptr;
}

int CheckpointWorker::OpenConnections(std::string& error) {
    for (sqlite3** db : {&db_, &pin_}) {
        // Read-write without create: the store made the file; a file gone since
        // fails here and is reported, never made anew.
        int rc = sqlite3_open_v2(file_.c_str(), db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(*db, 1);
            sqlite3_busy_timeout(*db, busyTimeoutMs_);
            // Its own commits never checkpoint: only Start does.
            rc = RunOnce(*db, "PRAGMA wal_autocheckpoint=0");
        }
        // A connection learns that the file has a log at its first read; before
        // it, a checkpoint finds no log to copy.
        std::string mode;
        if (rc == SQLITE_OK) rc = RunOnce(*db, "PRAGMA journal_mode", &mode);
        if (rc == SQLITE_OK && mode != "wal") {
            rc = SQLITE_ERROR;
            error = "the file has no write-ahead log (journal mode " + mode + ")";
        } else if (rc != SQLITE_OK) {
            error = *db ? sqlite3_errmsg(*db) : sqlite3_errstr(rc);
        }
        if (rc != SQLITE_OK) {
            sqlite3_close(db_);
            sqlite3_close(pin_);
            db_ = pin_ = nullptr;
            return rc;
        }
    }
    return SQLITE_OK;
}

CheckpointWorker::Outcome CheckpointWorker::CheckpointNow(Job job) {
    Outcome outcome;
    if (!db_ && (outcome.rc = OpenConnections(outcome.error)) != SQLITE_OK) return outcome;
    // The pin moves up to the log as it is now (see the header).
    if (pinned_) (void)RunOnce(pin_, "COMMIT");
    pinned_ = false;
    const bool pin = job == Job::Quiet && lastLogFrames_ < kMaxPinnedLogFrames;
    if (pin) {
        pinned_ = RunOnce(pin_, "BEGIN") == SQLITE_OK;
        if (pinned_ && RunOnce(pin_, "SELECT 1 FROM preferences LIMIT 1") != SQLITE_OK) {
            (void)RunOnce(pin_, "COMMIT");
            pinned_ = false;
        }
    }
    int framesAfterCommit = 0;
    sqlite3_wal_hook(db_, &NoteLogLength, &framesAfterCommit);
    outcome.rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                           &outcome.logFrames, &outcome.copied);
    if (outcome.rc != SQLITE_OK) {
        outcome.error = sqlite3_errmsg(db_);
    } else if (!pinned_ && outcome.copied == outcome.logFrames) {
        // Any write starts the next log; this one changes nothing (it sets the
        // file's version number to what it is).
        char sql[48];
        std::snprintf(sql, sizeof sql, "PRAGMA user_version = %d", userVersion_);
        outcome.logStarted = RunOnce(db_, sql) == SQLITE_OK;
        outcome.logFramesAfterStart = framesAfterCommit;
    }
    sqlite3_wal_hook(db_, nullptr, nullptr);
    lastLogFrames_ = outcome.logStarted ? framesAfterCommit : outcome.logFrames;
    return outcome;
}

} // namespace platform
