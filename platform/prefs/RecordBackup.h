#pragma once
// RecordBackup: where a stored entry that cannot be read is kept, so that the
// new record saved over it does not destroy the player's data.
//
// Backup keys: "<key>.unreadable", then "<key>.unreadable.2" up to
// "<key>.unreadable.<kMaxBackups>". KeepAside:
// - keeps the entry as it is (same storage class, same bytes) under the first
//   free backup key;
// - does not keep it again when a backup key already holds an equal entry, so
//   starting again and again with the same damaged record takes one copy;
// - when every backup key holds another entry, does not keep it: the error line
//   says so plainly (the next save replaces it). The copies already kept stay as
//   they are; the first is the oldest progress, usually the one worth most.
// Each call logs exactly one error line, starting with the name of the reader
// that could not read the entry ("SaveExtension: ..."), naming the key, the
// reason and where the entry is (or that it is not kept).
//
// Store is any store with GetEntry and SetEntry (PreferenceStore, or a store in
// memory in tests and fuzz targets).

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceEntry.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::RecordBackup {

inline constexpr int kMaxBackups = 8;

// The n-th backup key of `key`, n from 1.
inline std::string BackupKey(std::string_view key, int n) {
    // Built by appending in place: GCC's optimiser warns (-Wrestrict, falsely)
    // on a concatenation of temporaries here.
    std::string out(key);
    out.append(".unreadable");
    if (n > 1) {
        out.push_back('.');
        out.append(std::to_string(n));
    }
    return out;
}

template <class Store>
void KeepAside(Store& store, Log& log, std::string_view reader, std::string_view key,
               const PreferenceEntry& entry, std::string_view why) {
    std::optional<int> free;
    for (int n = 1; n <= kMaxBackups; ++n) {
        const std::optional<PreferenceEntry> held = store.GetEntry(BackupKey(key, n));
        if (!held) {
            if (!free) free = n;
        } else if (*held == entry) {
            log.Error("{}: the record under \"{}\" cannot be read ({}); a new record "
                      "is used, and the same value is already kept under \"{}\"",
                      reader, key, why, BackupKey(key, n));
            return;
        }
    }
    if (!free) {
        log.Error("{}: the record under \"{}\" cannot be read ({}); a new record is "
                  "used, and the unreadable value is NOT kept: \"{}\" to \"{}\" all hold other "
                  "values, so the next save replaces it",
                  reader, key, why, BackupKey(key, 1), BackupKey(key, kMaxBackups));
        return;
    }
    const std::string backup = BackupKey(key, *free);
    if (static_cast<bool>(store.SetEntry(backup, entry)))
        log.Error("{}: the record under \"{}\" cannot be read ({}); a new record is "
                  "used and the unreadable value is kept under \"{}\"",
                  reader, key, why, backup);
    else
        log.Error("{}: the record under \"{}\" cannot be read ({}), and keeping it "
                  "under \"{}\" failed; a new record is used",
                  reader, key, why, backup);
}

} // namespace platform::RecordBackup
