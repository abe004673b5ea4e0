#pragma once
// CheckpointWorker: the preference store's checkpoints of its write-ahead log,
// run on a thread of their own through a second connection to the store file,
// so that the frame that asks for one does not wait for the disk.
//
// Start hands over one passive checkpoint (SQLite's own: it copies what the log
// holds into the file and waits for the disk, never for a writer, so the game
// thread's sets go on meanwhile). The game thread picks up the outcome later
// (Collect, or Wait); a checkpoint's failure loses nothing: the commits stay in
// the log.
//
// SQLite waits for the disk once more on the first commit into a log it starts
// anew, which it does on the first commit after a checkpoint copied the whole
// log: that commit must not be a set of the game's, nor a commit of the worker's
// own while a set may come (the set would wait for it). So:
//   - at opening (Job::Opening; no set is made before it ends) the worker makes
//     that commit itself when it copied the whole log;
//   - at a quiet moment (Job::Quiet) it keeps the log from starting anew instead:
//     before checkpointing, a third connection begins a read of the log as it
//     is ("the pin"), held until the next checkpoint, so the checkpoint copies
//     up to it and later commits go on at the end of the log. The log file
//     grows by the commits made between pauses (Unpin, then the store's own
//     checkpoint that empties it); past kMaxPinnedLogFrames pages the worker
//     starts the log anew, as at opening (one wait for a set that comes then).
//
// The connections are opened on the worker's thread at its first checkpoint.
// Destroying the worker waits for a checkpoint under way, then ends the thread
// and closes the connections (never the last ones to the file: the store's own
// stays open, so closing them checkpoints nothing).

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

    enum class Job { Opening, Quiet };
    // Past this many pages in the log, a quiet checkpoint starts it anew.
    static constexpr int kMaxPinnedLogFrames = 16384; // 64 MiB of 4 KiB pages

    // Hands over a checkpoint; false (nothing done) while one is under way or its
    // outcome has not been collected.
    bool Start(Job job);
    // Ends the pin (see above) so that a checkpoint of the store's own can empty
    // the log. Waits for a checkpoint under way first.
    void Unpin();
    // A checkpoint was handed over and its outcome not yet collected.
    bool pending() const;
    // The outcome of a finished checkpoint, once; none while it runs or when
    // none was handed over. Never waits.
    std::optional<Outcome> Collect();
    // Waits for a checkpoint handed over to finish; its outcome (none when none was).
    std::optional<Outcome> Wait();

private:
    void Run();
    Outcome CheckpointNow(Job job);
    int OpenConnections(std::string& error);

    const std::string file_;
    const int busyTimeoutMs_;
    const int userVersion_;
    sqlite3* db_ = nullptr;  // checkpoints and starts the log
    sqlite3* pin_ = nullptr; // holds the read that keeps the log from starting anew
    bool pinned_ = false;
    int lastLogFrames_ = 0; // the log's length at the last checkpoint

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool requested_ = false; // handed over, not yet begun
    Job job_ = Job::Quiet;
    bool running_ = false; // under way
    bool stopping_ = false;
    std::optional<Outcome> finished_; // not yet collected
    std::thread thread_;
};

} // namespace platform
