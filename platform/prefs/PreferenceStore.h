#pragma once
// PreferenceStore: integers, floats and strings by key, kept in an SQLite file
// in the data directory.
//
// Durability: every set and delete is its own transaction, committed before the
// call returns, unless it is made inside a transaction of the caller's
// (BeginTransaction, or a PreferenceTransaction scope): then the sets and
// deletes up to its end are committed together, all or none, when it ends. Commits go to a
// write-ahead log next to the file (WAL) and do not wait for the disk (synchronous=NORMAL): a
// commit is a write into the system's file cache, not an fsync. What that promises:
//   - a commit survives a crash or a kill of the program at any moment after the
//     call returned: it is in the log, which the next open reads;
//   - a power cut (or a crash of the whole system) can drop the last commits the
//     system had not yet written to the disk, but never damages the file: each
//     frame of the log carries a checksum, so recovery keeps whole commits only.
// (Where the file system cannot hold a write-ahead log, the store says so on the
// log and commits in a rollback journal with synchronous=FULL instead, each set
// waiting for the disk: slower, equally safe.)
//
// Checkpoints, which copy the log into the file and wait for the disk (an fsync
// of each: milliseconds), never happen on their own (wal_autocheckpoint=0), so
// that no set pays for one. They happen:
//   - at a quiet moment: at the end of a frame, once the log holds
//     checkpointLogBytes or more and no set or delete was made in the last
//     quietFrames frames (a frame that saves never starts one). That checkpoint
//     runs on a worker thread through a second connection to the file
//     (CheckpointWorker.h; checkpointOnWorker), so the frame does not wait for
//     it: it is SQLite's passive checkpoint, which never holds up a set;
//   - always when the program pauses or quits (ApplicationPaused,
//     ApplicationQuitting) and when the store closes: these wait for the disk
//     on the caller's thread (after a checkpoint under way on the worker), and
//     closing waits for the worker to end; and when it opens (what a killed run
//     left in the log), on the worker.
// SQLite also waits for the disk once when a commit starts a new log (after a
// checkpoint, or into a new log file); the store makes that commit itself after
// the pause checkpoints, and the worker after its own and after the opening's,
// so no set waits for it either. Two exceptions, each a few milliseconds long:
// the first set after opening waits for the worker to have started the log, if
// it has not yet; and a set made while the worker makes that commit after a
// quiet checkpoint waits for it (docs/disk-in-a-frame.md lists what a frame can
// wait for).
// A kill during a checkpoint, on either thread, loses nothing: what is not yet
// in the file is still in the log, which the next open reads.
// As an engine service the store does this itself; code that uses a store alone
// calls CheckpointIfQuiet once per frame, or Checkpoint.
//
// A store file that cannot be opened, is not a database, fails SQLite's integrity
// check or holds tables of another shape is reported on the log with an error
// naming the file, moved aside under a new, unique name in the same directory
// (never deleted; its journal files go with it) and replaced by a fresh store.
// When no file can be used at all (the directory cannot be made, the file is
// locked by another process, the disk fails) the store keeps its values in
// memory for this run and says so on the log; the game goes on either way.
//
// Keys and values are bound as statement parameters, never spliced into SQL, so
// any text is a valid key. A key holds one value of one type; reading it as
// another type gives the default. Main thread only.
//
// Usable alone (pass any Log) or as an engine service:
//     engine.AddService<PreferenceStore>(engine.log(), PreferenceStoreSettings{dataDir});
//     engine().GetService<PreferenceStore>()->SetInt("game.sound.state", 1);

#include "platform/core/EngineService.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceEntry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class CheckpointWorker;

struct PreferenceStoreSettings {
    // Directory of the store file; made (with its parents) when missing. Usually
    // the program's --data-dir or DefaultDataDirectory().
    std::filesystem::path directory;
    // Name of the store file inside `directory`.
    std::string fileName = "preferences.sqlite3";
    // How long a set waits, in milliseconds, for another process that holds the
    // file's write lock before it fails.
    int busyTimeoutMs = 2000;
    // A checkpoint at a quiet moment is due once the write-ahead log holds this
    // many bytes (a set of a value up to a few KiB adds about one 4 KiB page).
    std::int64_t checkpointLogBytes = std::int64_t{1} << 20;
    // ... and no set or delete was made in this many frames in a row (at 60
    // frames per second, one second).
    int quietFrames = 60;
    // The quiet-moment checkpoint runs on a worker thread (true) or on the
    // thread that ends the frame, which then waits for the disk (false).
    bool checkpointOnWorker = true;
};

// The outcome of a change to the store. On failure `error` says what went wrong
// (the same text went to the log as an error).
struct [[nodiscard]] PreferenceResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

class PreferenceStore : public EngineService {
public:
    // Opens (or makes) the store file; never fails: see the notes above.
    PreferenceStore(Log& log, PreferenceStoreSettings settings);
    ~PreferenceStore() override;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // --- Reading. A missing key, or one that holds another type, gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    // The value under `key` as stored, of whatever type; none when there is no entry.
    std::optional<PreferenceEntry> GetEntry(std::string_view key) const;

    // --- Changing. Each call is committed to disk before it returns.
    PreferenceResult SetInt(std::string_view key, int value);
    // NaN cannot be stored (SQLite would keep it as NULL) and is refused.
    PreferenceResult SetFloat(std::string_view key, float value);
    PreferenceResult SetString(std::string_view key, std::string_view value);
    // Stores `entry` with its own storage class (what GetEntry gave, kept elsewhere).
    PreferenceResult SetEntry(std::string_view key, const PreferenceEntry& entry);
    // Deleting a missing key succeeds.
    PreferenceResult DeleteKey(std::string_view key);
    PreferenceResult DeleteAll();

    // --- Transactions: several changes committed together, all or none.
    // Deferred: beginning one costs nothing and touches no file; the store opens
    // its SQL transaction at the first set or delete inside it, so a transaction
    // in which nothing is written costs two counter changes and is never seen on
    // disk. Reads inside it see its own changes.
    // Nesting joins: a transaction begun inside another is part of the outer one;
    // ending the inner one commits nothing by itself, and only the outermost end
    // commits. A rollback anywhere inside, or a set or delete that fails inside,
    // rolls back the whole outermost transaction when it ends (its commit then
    // fails). A checkpoint asked for inside one (Checkpoint, a pause) is made
    // when the outermost ends; CheckpointIfQuiet makes none inside one. A kill
    // before the outermost commit leaves the store as it was before the
    // transaction began.
    // Each Begin is ended by exactly one Commit or Rollback (PreferenceTransaction
    // does it by scope); ending one that was never begun stops the program.
    void BeginTransaction() { ++transactionDepth_; }
    // Ends the innermost transaction. At the outermost end: commits what was
    // written in it (nothing to do when nothing was), or rolls it back when it was
    // doomed; the result says which. Inner ends always succeed.
    PreferenceResult CommitTransaction();
    // Ends the innermost transaction and dooms the outermost: nothing written in
    // it since it began is kept.
    void RollbackTransaction();
    // Transactions begun and not yet ended (0: every change commits at once).
    int transactionDepth() const { return transactionDepth_; }
    // The SQL transaction is open: something was written in the current one.
    bool transactionWritten() const { return transactionBegun_; }

    // --- The write-ahead log (see the notes above).
    // Bytes of commits in the log not yet copied into the file, as of the last
    // commit or checkpoint; 0 for a store in memory.
    std::int64_t logBytes() const { return logPages_ * pageBytes_; }
    // Copies the whole log into the file and empties it, waiting for the disk
    // (and up to busyTimeoutMs for other connections). On failure the commits stay
    // in the log: nothing is lost.
    PreferenceResult Checkpoint();
    // Ends a frame: checkpoints when the log has passed checkpointLogBytes and no
    // set or delete was made in the last quietFrames frames; then the checkpoint
    // waits for no other connection (what they still read stays in the log).
    // True when it checkpointed, or (checkpointOnWorker) handed the checkpoint to
    // the worker; it also picks up what the worker's last checkpoint did.
    bool CheckpointIfQuiet();
    // Waits for a checkpoint handed to the worker to end and picks up what it did
    // (for tests and benchmarks; Checkpoint and closing do it themselves). At once
    // when none is under way.
    void WaitForCheckpoint() { CollectCheckpoint(true); }
    // The game is busy this frame (the player is gathering, say) though it may not
    // save in it: the quiet-moment count starts again, as after a set, so no
    // checkpoint lands in the middle of play. Costs two stores.
    void HoldCheckpoints() {
        wroteThisFrame_ = true;
        framesWithoutWrite_ = 0;
    }
    // Checkpoints made since the store opened, not counting the one opening makes;
    // one on the worker counts once it has been picked up (for tests and benchmarks).
    std::uint64_t checkpointCount() const { return checkpoints_; }
    // SQL transactions opened for the caller's transactions since the store
    // opened: those in which something was written (for tests and benchmarks).
    std::uint64_t sqlTransactionCount() const { return sqlTransactions_; }

    // --- Engine service: the quiet-moment check after every frame; a checkpoint
    // when the program pauses or quits.
    void EndFrame(Engine&) override { (void)CheckpointIfQuiet(); }
    void ApplicationPaused(Engine&, bool paused) override;
    void ApplicationQuitting(Engine&) override { (void)Checkpoint(); }

    // --- Where it lives.
    // The store file (also when the store fell back to memory).
    const std::filesystem::path& path() const { return path_; }
    // False when the values live in memory for this run only.
    bool persistent() const { return persistent_; }
    // Where a damaged store file was moved this run; empty when none was.
    const std::filesystem::path& movedAsidePath() const { return movedAside_; }

private:
    struct OpenOutcome; // how one attempt to open a file went
    OpenOutcome TryOpen(const std::string& target);
    OpenOutcome Probe(const std::string& target) const;
    void RollBackHotJournal(const std::string& target) const;
    bool PrepareStatements();
    void Close();
    void OpenInMemory(std::string_view why);
    std::filesystem::path MoveAside();
    PreferenceResult Write(sqlite3_stmt* statement, std::string_view key, const char* what);
    PreferenceResult Fail(std::string message);
    // A set or delete failed (or was refused): inside a transaction, dooms it.
    PreferenceResult FailChange(std::string message);
    // Steps the read statement for `key`; true when a row is ready in `get_`.
    bool FindRow(std::string_view key) const;
    void EndRead() const;
    // A set or delete was attempted: the quiet-moment count starts again; inside
    // a transaction, its SQL transaction is opened now if it is not yet. False
    // when it cannot be (the write must not go ahead on its own).
    bool NoteWrite();
    // Ends the outermost transaction: COMMIT (when `commit` and not doomed) or
    // ROLLBACK, then a checkpoint asked for meanwhile.
    PreferenceResult EndOutermostTransaction(bool commit);
    PreferenceResult RunCheckpoint(int mode);
    // SQLite syncs a log's header when the first commit after a checkpoint (or
    // into a new log file) writes it: this commit of nothing does that now, at
    // the quiet moment, so that the next set does not wait for the disk.
    void StartLog();
    // SQLite's commit hook: the log now holds `pages` pages.
    static int LogGrew(void* store, sqlite3*, const char*, int pages);
    // Picks up the outcome of the worker's checkpoint, if it has one (waiting
    // for it when `wait`).
    void CollectCheckpoint(bool wait);
    // Starts the worker for the file (after the store opened it with a log).
    void StartWorker(const std::string& target);

    Log& log_;
    PreferenceStoreSettings settings_;
    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    // Prepared once, reused for every call.
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // The caller's transactions.
    int transactionDepth_ = 0;
    bool transactionBegun_ = false;   // BEGIN was run for the current one
    bool transactionDoomed_ = false;  // it ends in a rollback
    bool checkpointDeferred_ = false; // asked for inside it, made when it ends
    // The log and the quiet-moment count.
    bool logged_ = false; // the file has a write-ahead log
    std::int64_t logPages_ = 0;
    std::int64_t logBase_ = 0;   // pages of the log before what logPages_ counts
    std::int64_t logFrames_ = 0; // the log's length after this connection's last commit
    std::int64_t pageBytes_ = 0;
    int userVersion_ = 0; // the file's version number, rewritten as it is by StartLog
    int framesWithoutWrite_ = 0;
    bool wroteThisFrame_ = false;
    bool quietAttemptMade_ = false; // since the last write: one try per quiet stretch
    std::uint64_t checkpoints_ = 0;
    std::uint64_t sqlTransactions_ = 0;
    // The quiet-moment checkpoints' thread (none in memory or without a log).
    std::unique_ptr<CheckpointWorker> worker_;
    bool wroteSinceHandOff_ = false; // a commit since the worker was handed one
    bool openingOnWorker_ = false;   // the worker has the opening's checkpoint
};

} // namespace platform
