#pragma once
// AnalyticsRows: the publisher's calls kept in the preference store, one entry
// per call under its sequence number, so that a call is part of whatever store
// transaction is open when it is made and is kept exactly when that
// transaction commits.
//
//     "analytics.row.<n>"  the call's outbox line (text)
//     "analytics.next"     the number the next call gets (integer)
//     "analytics.first"    the lowest number that may still have a row (integer)
//
// Numbers rise by one per call and continue across runs. A call made in a
// transaction that is rolled back (or that a kill ends) leaves no row; its
// number is not used again this run, and a later run may give it out again
// (it never reached the outbox file). The outbox file is written from rows
// only (RecordingPublisherSdk); the rows it already holds are dropped at start.
//
// Main thread only, like the store. Putting a row formats its key into kept
// storage: nothing is allocated beyond what the store's set costs.

#include "platform/prefs/PreferenceStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class AnalyticsRows {
public:
    static constexpr const char* kRowPrefix = "analytics.row.";
    static constexpr const char* kNextKey = "analytics.next";
    static constexpr const char* kFirstKey = "analytics.first";

    // `store` null: nothing is kept (every call is written to the file at once).
    explicit AnalyticsRows(platform::PreferenceStore* store) : store_(store) {}

    bool kept() const { return store_ != nullptr; }
    // A store transaction is open: a row put now is committed with it.
    bool inTransaction() const { return store_ && store_->transactionDepth() > 0; }

    // The number the next call gets, as the store has it (1 for a new store).
    std::uint64_t StoredNext() const;
    std::uint64_t StoredFirst() const;

    // Keeps the call `seq` with its line and the number after it. False when
    // the store refused (the reason is on the log).
    bool Put(std::uint64_t seq, std::string_view line);
    // The line of call `seq`, when its row is committed (or written in the
    // open transaction).
    std::optional<std::string> Get(std::uint64_t seq) const;
    // Whether call `seq` has a row, reading nothing of it.
    bool Has(std::uint64_t seq) const { return store_ && store_->HasKey(Key(seq)); }
    // Drops the rows below `below`, in one transaction, and records `below` as
    // the lowest number left.
    void DropBelow(std::uint64_t below);

private:
    std::string_view Key(std::uint64_t seq) const;

    platform::PreferenceStore* store_;
    mutable char key_[48] = {};
};

} // namespace game
