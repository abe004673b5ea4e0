// PreferenceStore, opening the store: the checks of an existing file, SQLite's recovery of what a
// killed run left, the fall-back to memory, and closing.
#include "platform/prefs/PreferenceStore.h"

#include "platform/prefs/CheckpointWorker.h"
#include "platform/prefs/SqliteStatements.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

struct PreferenceStore::OpenOutcome {
    enum Kind {
        Ok,
        Damaged,     // the file is not a usable store: move it aside
        Unavailable, // the file may be fine but cannot be used now: leave it alone
        HotJournal,  // a killed writer left a journal that must be rolled back first
    };
    Kind kind = Ok;
    std::string message;
};

namespace {

// Failures that say the file itself is bad. Everything else (busy, locked, out
// of memory, disk errors) may pass, so a file that fails that way is left alone.
bool MeansDamaged(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

std::string ErrorText(sqlite3* db, int rc) {
    if (db) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

// Whether the preferences table is missing, or has exactly the columns this code
// writes.
enum class TableShape { Absent, Expected, Other };
TableShape PreferencesTableShape(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(preferences)", -1, &statement, nullptr) !=
        SQLITE_OK)
        return TableShape::Other;
    int columns = 0;
    bool keyIsPrimary = false, hasValue = false;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++columns;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const std::string_view n = name ? name : "";
        if (n == "key") keyIsPrimary = sqlite3_column_int(statement, 5) == 1;
        if (n == "value") hasValue = true;
    }
    sqlite3_finalize(statement);
    if (columns == 0) return TableShape::Absent;
    return columns == 2 && keyIsPrimary && hasValue ? TableShape::Expected : TableShape::Other;
}

} // namespace

PreferenceStore::PreferenceStore(Log& log, PreferenceStoreSettings settings)
    : log_(log), settings_(std::move(settings)) {
    if (settings_.directory.empty()) {
        path_ = settings_.fileName;
        OpenInMemory("no data directory was given");
        return;
    }
    // Absolute, so SQLite can never read the name as a "file:" URI with options.
    std::error_code ec;
    path_ = fs::absolute(settings_.directory, ec) / settings_.fileName;
    if (ec) path_ = settings_.directory / settings_.fileName;

    fs::create_directories(settings_.directory, ec);
    if (ec) {
        OpenInMemory("cannot make the data directory " + settings_.directory.string() + ": " +
                     ec.message());
        return;
    }

    OpenOutcome outcome = TryOpen(path_.string());
    if (outcome.kind == OpenOutcome::Ok) {
        persistent_ = true;
        return;
    }
    if (outcome.kind == OpenOutcome::Damaged &&
        fs::symlink_status(path_, ec).type() != fs::file_type::not_found) {
        movedAside_ = MoveAside();
        if (movedAside_.empty()) {
            OpenInMemory(path_.string() + " is damaged (" + outcome.message +
                         ") and could not be moved aside");
            return;
        }
        log_.Error("preference store: {} is damaged ({}); moved it aside to {} and started a "
                   "fresh store",
                   path_.string(), outcome.message, movedAside_.string());
        outcome = TryOpen(path_.string());
        if (outcome.kind == OpenOutcome::Ok) {
            persistent_ = true;
            return;
        }
    }
    OpenInMemory("cannot use " + path_.string() + ": " + outcome.message);
}

PreferenceStore::~PreferenceStore() {
    if (transactionDepth_ > 0) {
        // A PreferenceTransaction outlived its store: what it wrote was never committed.
        log_.Error("preference store: {} closed inside a transaction; its changes are rolled back",
                   path_.string());
        transactionDepth_ = 0;
        (void)EndOutermostTransaction(false);
    }
    (void)Checkpoint();
    Close();
}

PreferenceStore::OpenOutcome PreferenceStore::Probe(const std::string& target) const {
    // Read-only, so that nothing is written to a file that may be damaged, and so
    // that closing does not delete its journal (a read-write connection would).
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    OpenOutcome outcome;
    const auto verdict = [&](OpenOutcome::Kind kind, std::string message) {
        outcome = {kind, std::move(message)};
    };
    if (rc != SQLITE_OK) {
        verdict(MeansDamaged(rc) ? OpenOutcome::Damaged : OpenOutcome::Unavailable,
                ErrorText(db, rc));
    } else {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, settings_.busyTimeoutMs);
        // Opening is lazy: the first statement reads the file, so a file that is
        // not a database fails here.
        std::string check;
        rc = RunOnce(db, "PRAGMA integrity_check", &check);
        if (rc == SQLITE_READONLY_ROLLBACK)
            verdict(OpenOutcome::HotJournal, ErrorText(db, rc));
        else if (rc != SQLITE_OK)
            verdict(MeansDamaged(rc) ? OpenOutcome::Damaged : OpenOutcome::Unavailable,
                    ErrorText(db, rc));
        else if (check != "ok")
            verdict(OpenOutcome::Damaged, "integrity check: " + check);
        else if (PreferencesTableShape(db) == TableShape::Other)
            verdict(OpenOutcome::Damaged, "its preferences table has another shape");
    }
    sqlite3_close(db);
    return outcome;
}

void PreferenceStore::RollBackHotJournal(const std::string& target) const {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, settings_.busyTimeoutMs);
        // The first read of the file finds the journal hot and rolls it back.
        (void)RunOnce(db, "PRAGMA schema_version");
    }
    sqlite3_close(db);
}

PreferenceStore::OpenOutcome PreferenceStore::TryOpen(const std::string& target) {
    const bool inMemory = target == ":memory:";
    std::error_code ec;
    if (!inMemory && fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
        // A directory or device in the store's place reads as a disk error to
        // SQLite; say what it is.
        if (!fs::is_regular_file(target, ec))
            return {OpenOutcome::Damaged, "it is not a regular file"};
        OpenOutcome probe = Probe(target);
        if (probe.kind == OpenOutcome::HotJournal) {
            // A process killed inside a rollback-journal transaction (a first start
            // dies while it turns the journal mode to WAL) leaves a hot journal; a
            // read-only connection cannot roll it back, so every later start would
            // find the store unusable. Rolling it back is SQLite's own recovery and
            // restores the file as it was before that transaction; then the file is
            // checked as any other.
            RollBackHotJournal(target);
            probe = Probe(target);
        }
        if (probe.kind != OpenOutcome::Ok) return probe;
    }

    const auto failRc = [this](int rc) {
        OpenOutcome outcome{MeansDamaged(rc) ? OpenOutcome::Damaged : OpenOutcome::Unavailable,
                            ErrorText(db_, rc)};
        Close();
        return outcome;
    };
    int rc =
        sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failRc(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, settings_.busyTimeoutMs);

    std::string mode;
    rc = RunOnce(db_, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return failRc(rc);
    const bool logged = mode == "wal";
    logged_ = logged;
    if (!logged && !inMemory)
        log_.Error("preference store: {} cannot use a write-ahead journal (journal mode is "
                   "'{}'); each set waits for the disk instead",
                   target, mode);
    // With the log, NORMAL keeps every commit through a crash of the program and
    // the file whole through a power cut; a rollback journal needs FULL for that.
    rc = RunOnce(db_, logged ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return failRc(rc);
    // Checkpoints only when this store asks for them (see CheckpointIfQuiet); the
    // hook replaces SQLite's automatic one and tracks the log's length.
    rc = RunOnce(db_, "PRAGMA wal_autocheckpoint=0");
    if (rc != SQLITE_OK) return failRc(rc);
    sqlite3_wal_hook(db_, &PreferenceStore::LogGrew, this);
    std::string pageSize;
    rc = RunOnce(db_, "PRAGMA page_size", &pageSize);
    if (rc != SQLITE_OK) return failRc(rc);
    pageBytes_ = std::strtoll(pageSize.c_str(), nullptr, 10);
    rc = RunOnce(db_, "CREATE TABLE IF NOT EXISTS preferences ("
                      "key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    if (rc != SQLITE_OK) return failRc(rc);
    if (!PrepareStatements()) return failRc(sqlite3_errcode(db_));
    if (logged) {
        std::string version;
        rc = RunOnce(db_, "PRAGMA user_version", &version);
        if (rc != SQLITE_OK) return failRc(rc);
        userVersion_ = static_cast<int>(std::strtol(version.c_str(), nullptr, 10));
        // Opening is a quiet moment: what a killed run left in the log goes into
        // the file now, and the next log is started. On the worker, so the start
        // does not wait for the disk; the first set waits for it if it must.
        if (!inMemory && settings_.checkpointOnWorker) {
            StartWorker(target);
            openingOnWorker_ = worker_->Start(CheckpointWorker::Job::Opening);
        } else if (RunCheckpoint(SQLITE_CHECKPOINT_PASSIVE) && logPages_ == 0) {
            StartLog();
        }
        checkpoints_ = 0; // counted from here on
    }
    return {};
}

bool PreferenceStore::PrepareStatements() {
    const auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) ==
               SQLITE_OK;
    };
    return prepare("SELECT value FROM preferences WHERE key = ?1", &get_) &&
           prepare("INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                   &set_) &&
           prepare("DELETE FROM preferences WHERE key = ?1", &delete_) &&
           prepare("DELETE FROM preferences", &deleteAll_) && prepare("BEGIN", &begin_) &&
           prepare("COMMIT", &commit_) && prepare("ROLLBACK", &rollback_);
}

void PreferenceStore::Close() {
    worker_.reset(); // waits for a checkpoint under way; closes its connection first
    logged_ = false;
    logPages_ = 0;
    logBase_ = 0;
    for (sqlite3_stmt** s : {&get_, &set_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void PreferenceStore::OpenInMemory(std::string_view why) {
    log_.Error("preference store: {}; keeping preferences in memory for this run only", why);
    persistent_ = false;
    if (TryOpen(":memory:").kind != OpenOutcome::Ok)
        log_.Error("preference store: cannot open even an in-memory store; preferences are "
                   "not kept");
}

} // namespace platform
