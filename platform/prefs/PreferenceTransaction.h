#pragma once
// PreferenceTransaction: a scope whose sets and deletes on the preference store
// are committed together, all or none (PreferenceStore::BeginTransaction).
//
//     platform::PreferenceTransaction transaction(store);
//     store.SetInt("bonus", 75);                  // nothing is kept yet
//     store.SetString("progress", "...");
//     (void)transaction.Commit();                 // both, or (on failure) neither
//
// Leaving the scope without Commit (an early return, an exception) rolls back.
// Beginning costs nothing: a scope in which nothing is written runs no SQL. A
// scope inside another joins it (see the store's notes). A null store gives a
// scope that does nothing, for code that runs with or without a store.

#include "platform/prefs/PreferenceStore.h"

namespace platform {

class PreferenceTransaction {
public:
    explicit PreferenceTransaction(PreferenceStore& store) : store_(&store) {
        store_->BeginTransaction();
    }
    explicit PreferenceTransaction(PreferenceStore* store) : store_(store) {
        if (store_) store_->BeginTransaction();
    }
    ~PreferenceTransaction() {
        if (store_) store_->RollbackTransaction();
    }
    PreferenceTransaction(const PreferenceTransaction&) = delete;
    PreferenceTransaction& operator=(const PreferenceTransaction&) = delete;

    // Ends the scope's transaction, committing when it is the outermost (see
    // PreferenceStore::CommitTransaction). A second call does nothing.
    PreferenceResult Commit() {
        PreferenceStore* store = store_;
        store_ = nullptr;
        return store ? store->CommitTransaction() : PreferenceResult{};
    }
    // Ends it and rolls back the outermost transaction. A second call does nothing.
    void Rollback() {
        if (store_) store_->RollbackTransaction();
        store_ = nullptr;
    }

private:
    PreferenceStore* store_;
};

} // namespace platform
