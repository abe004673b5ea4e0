#include "platform/prefs/PreferenceStore.h"

#include "platform/core/Assert.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Opening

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

// Runs a statement without parameters; fills `firstText` with the first column
// of the first row when there is one.
int RunOnce(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstText) {
            const auto* text = sqlite3_column_text(statement, 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Binds text; an empty view may carry no pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "",
                      static_cast<int>(text.size()), SQLITE_STATIC);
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

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// SQLite keeps a store's recent changes in files next to it; they belong to the
// store and must move with it (a stale write-ahead log next to a fresh store
// would be replayed into it).
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += suffix;
    return out;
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
        // the file now, and the next log is started.
        if (RunCheckpoint(SQLITE_CHECKPOINT_PASSIVE) && logPages_ == 0) StartLog();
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

fs::path PreferenceStore::MoveAside() {
    const std::string stamp = UtcStamp();
    std::error_code ec;
    // A name that neither the store nor any of its companions uses yet.
    fs::path target;
    for (int n = 0; n < 1000 && target.empty(); ++n) {
        fs::path candidate = path_;
        candidate += fmt::format(".damaged-{}{}", stamp, n ? fmt::format("-{}", n) : "");
        bool taken = fs::symlink_status(candidate, ec).type() != fs::file_type::not_found;
        for (const char* suffix : kCompanions)
            taken = taken || fs::symlink_status(WithSuffix(candidate, suffix), ec).type() !=
                                 fs::file_type::not_found;
        if (!taken) target = candidate;
    }
    if (target.empty()) return {};

    fs::rename(path_, target, ec);
    if (ec) {
        log_.Error("preference store: cannot move {} to {}: {}", path_.string(), target.string(),
                   ec.message());
        return {};
    }
    for (const char* suffix : kCompanions) {
        const fs::path from = WithSuffix(path_, suffix);
        if (fs::symlink_status(from, ec).type() == fs::file_type::not_found) continue;
        fs::rename(from, WithSuffix(target, suffix), ec);
        if (ec) {
            log_.Error("preference store: cannot move {} aside: {}", from.string(), ec.message());
            return {};
        }
    }
    return target;
}

// ---------------------------------------------------------------------------
// Reading

bool PreferenceStore::FindRow(std::string_view key) const {
    if (!get_) return false;
    BindText(get_, 1, key);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        log_.Error("preference store: cannot read '{}' from {}: {}", key, path_.string(),
                   sqlite3_errmsg(db_));
    return false;
}

void PreferenceStore::EndRead() const {
    if (!get_) return;
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    if (FindRow(key) && sqlite3_column_type(get_, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(get_, 0);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            result = static_cast<int>(v);
    }
    EndRead();
    return result;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    if (FindRow(key) && sqlite3_column_type(get_, 0) == SQLITE_FLOAT)
        result = static_cast<float>(sqlite3_column_double(get_, 0));
    EndRead();
    return result;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    if (FindRow(key) && sqlite3_column_type(get_, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
        result.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(get_, 0)));
    }
    EndRead();
    return result;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    const bool found = FindRow(key);
    EndRead();
    return found;
}

std::optional<PreferenceEntry> PreferenceStore::GetEntry(std::string_view key) const {
    std::optional<PreferenceEntry> entry;
    if (FindRow(key)) {
        entry.emplace();
        switch (sqlite3_column_type(get_, 0)) {
        case SQLITE_INTEGER:
            entry->type = PreferenceEntry::Type::Integer;
            entry->integer = sqlite3_column_int64(get_, 0);
            break;
        case SQLITE_FLOAT:
            entry->type = PreferenceEntry::Type::Float;
            entry->real = sqlite3_column_double(get_, 0);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = sqlite3_column_type(get_, 0) == SQLITE_TEXT;
            entry->type = text ? PreferenceEntry::Type::Text : PreferenceEntry::Type::Blob;
            // Asked for in the stored class, so SQLite converts nothing.
            const void* bytes = text ? static_cast<const void*>(sqlite3_column_text(get_, 0))
                                     : sqlite3_column_blob(get_, 0);
            if (bytes)
                entry->bytes.assign(static_cast<const char*>(bytes),
                                    static_cast<std::size_t>(sqlite3_column_bytes(get_, 0)));
            break;
        }
        default:
            entry->type = PreferenceEntry::Type::Null;
        }
    }
    EndRead();
    return entry;
}

// ---------------------------------------------------------------------------
// Changing

PreferenceResult PreferenceStore::Fail(std::string message) {
    log_.Write(LogLevel::Error, message);
    return {false, std::move(message)};
}

PreferenceResult PreferenceStore::FailChange(std::string message) {
    // Inside a transaction the changes before this one must not be kept without it.
    if (transactionDepth_ > 0) {
        transactionDoomed_ = true;
        message += "; the transaction it is in will be rolled back";
    }
    return Fail(std::move(message));
}

bool PreferenceStore::NoteWrite() {
    wroteThisFrame_ = true;
    framesWithoutWrite_ = 0;
    quietAttemptMade_ = false;
    if (transactionDepth_ == 0 || transactionBegun_) return true;
    const int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    transactionBegun_ = rc == SQLITE_DONE;
    if (transactionBegun_) ++sqlTransactions_;
    if (!transactionBegun_) transactionDoomed_ = true;
    return transactionBegun_;
}

PreferenceResult PreferenceStore::Write(sqlite3_stmt* statement, std::string_view key,
                                        const char* what) {
    if (!NoteWrite()) {
        sqlite3_clear_bindings(statement);
        return FailChange(std::string("preference store: cannot ") + what + " '" +
                          std::string(key) + "' in " + path_.string() +
                          ": the transaction could not begin: " + sqlite3_errmsg(db_));
    }
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    PreferenceResult result;
    if (rc != SQLITE_DONE) {
        result =
            FailChange(std::string("preference store: cannot ") + what + " '" + std::string(key) +
                       "' in " + path_.string() + ": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result;
}

PreferenceResult PreferenceStore::SetInt(std::string_view key, int value) {
    if (!set_)
        return FailChange("preference store: unavailable, '" + std::string(key) + "' not set");
    sqlite3_bind_int64(set_, 2, value);
    return Write(set_, key, "set");
}

PreferenceResult PreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value))
        return FailChange("preference store: refused to set '" + std::string(key) +
                          "' to NaN (it cannot be stored)");
    if (!set_)
        return FailChange("preference store: unavailable, '" + std::string(key) + "' not set");
    sqlite3_bind_double(set_, 2, static_cast<double>(value));
    return Write(set_, key, "set");
}

PreferenceResult PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!set_)
        return FailChange("preference store: unavailable, '" + std::string(key) + "' not set");
    BindText(set_, 2, value);
    return Write(set_, key, "set");
}

PreferenceResult PreferenceStore::SetEntry(std::string_view key, const PreferenceEntry& entry) {
    if (entry.type == PreferenceEntry::Type::Float && std::isnan(entry.real))
        return FailChange("preference store: refused to set '" + std::string(key) +
                          "' to NaN (it cannot be stored)");
    if (!set_)
        return FailChange("preference store: unavailable, '" + std::string(key) + "' not set");
    switch (entry.type) {
    case PreferenceEntry::Type::Null:
        sqlite3_bind_null(set_, 2);
        break;
    case PreferenceEntry::Type::Integer:
        sqlite3_bind_int64(set_, 2, entry.integer);
        break;
    case PreferenceEntry::Type::Float:
        sqlite3_bind_double(set_, 2, entry.real);
        break;
    case PreferenceEntry::Type::Text:
        BindText(set_, 2, entry.bytes);
        break;
    case PreferenceEntry::Type::Blob:
        // data() of a string is never null, so an empty BLOB stays a BLOB.
        sqlite3_bind_blob(set_, 2, entry.bytes.data(), static_cast<int>(entry.bytes.size()),
                          SQLITE_STATIC);
        break;
    }
    return Write(set_, key, "set");
}

PreferenceResult PreferenceStore::DeleteKey(std::string_view key) {
    if (!delete_)
        return FailChange("preference store: unavailable, '" + std::string(key) + "' not deleted");
    return Write(delete_, key, "delete");
}

PreferenceResult PreferenceStore::DeleteAll() {
    if (!deleteAll_) return FailChange("preference store: unavailable, nothing deleted");
    if (!NoteWrite())
        return FailChange("preference store: cannot delete every key in " + path_.string() +
                          ": the transaction could not begin: " + sqlite3_errmsg(db_));
    const int rc = sqlite3_step(deleteAll_);
    PreferenceResult result;
    if (rc != SQLITE_DONE) {
        result = FailChange("preference store: cannot delete every key in " + path_.string() +
                            ": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(deleteAll_);
    return result;
}

// ---------------------------------------------------------------------------
// Transactions

PreferenceResult PreferenceStore::CommitTransaction() {
    PLATFORM_ASSERT(transactionDepth_ > 0,
                    "PreferenceStore::CommitTransaction: no transaction was begun");
    if (--transactionDepth_ > 0) return {};
    return EndOutermostTransaction(true);
}

void PreferenceStore::RollbackTransaction() {
    PLATFORM_ASSERT(transactionDepth_ > 0,
                    "PreferenceStore::RollbackTransaction: no transaction was begun");
    transactionDoomed_ = true;
    if (--transactionDepth_ == 0) (void)EndOutermostTransaction(false);
}

PreferenceResult PreferenceStore::EndOutermostTransaction(bool commit) {
    const bool begun = transactionBegun_;
    const bool doomed = transactionDoomed_;
    transactionBegun_ = false;
    transactionDoomed_ = false;
    PreferenceResult result;
    if (begun && !doomed && commit) {
        const int rc = sqlite3_step(commit_);
        sqlite3_reset(commit_);
        if (rc != SQLITE_DONE)
            result = Fail("preference store: cannot commit a transaction in " + path_.string() +
                          ": " + sqlite3_errmsg(db_) + "; none of its changes are kept");
    }
    // SQLite ends a transaction itself after some failures (a full disk, say).
    if (begun && (doomed || !result || !commit) && !sqlite3_get_autocommit(db_)) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    }
    if (doomed && commit)
        result = Fail("preference store: a transaction in " + path_.string() +
                      " was rolled back (a change in it failed or was undone); none of its "
                      "changes are kept");
    if (checkpointDeferred_) {
        checkpointDeferred_ = false;
        if (Checkpoint() && logPages_ == 0) StartLog(); // the game goes on
    }
    return result;
}

// ---------------------------------------------------------------------------
// Checkpoints

int PreferenceStore::LogGrew(void* store, sqlite3*, const char*, int pages) {
    auto& self = *static_cast<PreferenceStore*>(store);
    // A log restarted by SQLite counts from its first page again.
    if (pages < self.logBase_) self.logBase_ = 0;
    self.logPages_ = pages - self.logBase_;
    return SQLITE_OK;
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
    if (transactionDepth_ > 0) {
        // SQLite cannot checkpoint past a transaction of its own connection.
        checkpointDeferred_ = true;
        return {};
    }
    quietAttemptMade_ = true;
    return RunCheckpoint(SQLITE_CHECKPOINT_TRUNCATE);
}

bool PreferenceStore::CheckpointIfQuiet() {
    if (wroteThisFrame_)
        wroteThisFrame_ = false;
    else if (framesWithoutWrite_ < settings_.quietFrames)
        ++framesWithoutWrite_;
    if (transactionDepth_ > 0 || quietAttemptMade_ || framesWithoutWrite_ < settings_.quietFrames ||
        logBytes() < settings_.checkpointLogBytes || logPages_ == 0)
        return false;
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
