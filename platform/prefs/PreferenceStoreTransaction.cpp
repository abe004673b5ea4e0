// PreferenceStore, the caller's transactions: nesting joins, and only the outermost end commits or
// rolls back.
#include "platform/prefs/PreferenceStore.h"

#include "platform/core/Assert.h"

#include <sqlite3.h>

namespace platform {

// Each call takes one level off the depth. From depth 2 it drops to 1 and returns success with
// nothing committed yet, even if the transaction is already doomed; from 1 it drops to 0 and the
// real result comes from EndOutermostTransaction.
PreferenceResult PreferenceStore::CommitTransaction() {
    PLATFORM_ASSERT(transactionDepth_ > 0,
                    "PreferenceStore::CommitTransaction: no transaction was begun");
    if (--transactionDepth_ > 0) return {};
    return EndOutermostTransaction(true);
}

void PreferenceStore::RollbackTransaction() {
    PLATFORM_ASSERT(transactionDepth_ > 0,
                    "PreferenceStore::RollbackTransaction: no transaction was begun");
    // All nested scopes share one SQL transaction, so an inner rollback cannot undo its own part
    // alone: it dooms the whole, and the outermost commit then fails.
    transactionDoomed_ = true;
    if (--transactionDepth_ == 0) (void)EndOutermostTransaction(false);
}

PreferenceResult PreferenceStore::EndOutermostTransaction(bool commit) {
    const bool begun = transactionBegun_;
    const bool doomed = transactionDoomed_;
    // Cleared before anything below can fail, so the next transaction starts with fresh flags.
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
    // Also reached when begin_ failed: begun is false, yet the caller must hear that its changes
    // were lost.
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

} // namespace platform
