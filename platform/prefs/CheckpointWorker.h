#pragma once
// CheckpointWorker: the preference store's checkpoints of its write-ahead log,
// run on a thread of their own through a second connection to the store file,
// so that the frame that asks for one does not wait for the disk.
//
// Start hands over one passive checkpoint (SQLite's own: it copies what the log
// holds into the file and waits for the disk, never for a writer, so the game
// thread's sets go on meanwhile). When it copied the whole log, the worker also
// makes the commit that starts the next log (SQLite waits for the disk once on
// the first commit into a new log: that wait is the worker's, not a set's). The
// game thread picks up the outcome later (Collect, or Wait); a checkpoint's
// failure loses nothing: the commits stay in the log.
//
// The connection is opened on the worker's thread at its first checkpoint.
// Destroying the worker waits for a checkpoint under way, then ends the thread
// and closes the connection (never the last one to the file: the store's own
// stays open, so closing it checkpoints nothing).

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace platform {

class CheckpointWorker {
public:
    struct Outcome {
        int rc = 0;                  // SQLite's result of the checkpoint (SQLITE_OK: it ran)
        int logFrames = 0;           // pages in the log when it ended
        int copied = 0;              // pages of them now in the file
        bool logStarted = false;     // the next log is started (all was copied)
        int logFramesAfterStart = 0; // the log's length once that commit was made
        std::string error;           // SQLite's message when rc is not SQLITE_OK
    };

    // `file`: the store file (absolute); `userVersion`: the file's version
    // number, rewritten as it is by the commit that starts a log.
    CheckpointWorker(std::string file, int busyTimeoutMs, int userVersion);
    ~CheckpointWorker();
    CheckpointWorker(const CheckpointWorker&) = delete;
    CheckpointWorker& operator=(const CheckpointWorker&) = delete;

    // Hands over a checkpoint; false (nothing done) while one is under way or its
    // outcome has not been collected.
    bool Start();
    // A checkpoint was handed over and its outcome not yet collected.
    bool pending() const;
    // The outcome of a finished checkpoint, once; none while it runs or when
    // none was handed over. Never waits.
    std::optional<Outcome> Collect();
    // Waits for a checkpoint handed over to finish; its outcome (none when none was).
    std::optional<Outcome> Wait();

private:
    void Run();
    Outcome CheckpointNow();

    const std::string file_;
    const int busyTimeoutMs_;
    const int userVersion_;
    sqlite3* db_ = nullptr; // the worker thread's only

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool requested_ = false; // handed over, not yet begun
    bool running_ = false;   // under way
    bool stopping_ = false;
    std::optional<Outcome> finished_; // not yet collected
    std::thread thread_;
};

} // namespace platform
