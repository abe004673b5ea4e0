// PreferenceStore, sets and deletes: each one commits at once, or joins the caller's transaction.
#include "platform/prefs/PreferenceStore.h"

#include "platform/prefs/SqliteStatements.h"

#include <sqlite3.h>

#include <cmath>

namespace platform {

PreferenceResult PreferenceStore::Fail(std::string message) {
    log_.Write(LogLevel::Error, message);
    return {false, std::move(message)};
}

PreferenceResult PreferenceStore::FailChange(std::string message) {
    // Inside a transaction the changes before this one must not be kept without it.
    if (transactionDepth_ > 0) {
        // The flag outlives this call: even if the caller ignores the error, the outermost
        // CommitTransaction rolls back and reports failure.
        transactionDoomed_ = true;
        message += "; the transaction it is in will be rolled back";
    }
    return Fail(std::move(message));
}

// Called before a write runs. At depth 0 it returns true and the statement commits by itself;
// inside a transaction the first write runs begin_, and later ones find transactionBegun_ set.
// False means begin_ failed and the write must not run, as it would commit alone.
bool PreferenceStore::NoteWrite() {
    // The log is started by the worker at open: the first write waits for it
    // (its commit would otherwise start the log itself, and wait for the disk).
    if (openingOnWorker_) CollectCheckpoint(true);
    wroteThisFrame_ = true;
    framesWithoutWrite_ = 0;
    quietAttemptMade_ = false;
    if (transactionDepth_ == 0 || transactionBegun_) return true;
    const int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    transactionBegun_ = rc == SQLITE_DONE;
    if (transactionBegun_) ++sqlTransactions_;
    // A later write may begin successfully, but the flag stays, so the scope cannot commit with
    // this change missing.
    if (!transactionBegun_) transactionDoomed_ = true;
    return transactionBegun_;
}

// Binds the key as parameter 1 and runs the statement; callers with a value have bound it as
// parameter 2 first. Text is bound without a copy, so key and value must stay alive until the
// bindings are cleared at the end.
PreferenceResult PreferenceStore::Write(sqlite3_stmt* statement, std::string_view key,
                                        const char* what) {
    if (!NoteWrite()) {
        // A text value bound by the caller still points into the caller's memory, so it must not
        // stay on the reused statement.
        sqlite3_clear_bindings(statement);
        return FailChange(std::string("preference store: cannot ") + what + " '" +
                          std::string(key) + "' in " + path_.string() +
                          ": the transaction could not begin: " + sqlite3_errmsg(db_));
    }
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    PreferenceResult result;
    // The message is built before the reset because sqlite3_errmsg describes the connection's
    // latest call.
    if (rc != SQLITE_DONE) {
        result =
            FailChange(std::string("preference store: cannot ") + what + " '" + std::string(key) +
                       "' in " + path_.string() + ": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(statement);
    // A reset keeps the bindings, so they are cleared separately.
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
    // SQLite stores a bound NaN as NULL, so the number would vanish without an error. Infinities
    // pass this check.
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

// The type picks the bind call, and only the matching field is read: a NaN left in real does no
// harm when the type is Integer.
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

// Deleting a key that has no row is a success too, since the statement still ends in SQLITE_DONE.
PreferenceResult PreferenceStore::DeleteKey(std::string_view key) {
    if (!delete_)
        return FailChange("preference store: unavailable, '" + std::string(key) + "' not deleted");
    return Write(delete_, key, "delete");
}

// Has no key to bind, so it follows Write's steps without the bindings: NoteWrite comes first, so
// the delete joins the caller's transaction, and a failure dooms that transaction.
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

} // namespace platform
