#pragma once
// PreferenceStore: integers, floats and strings by key, kept in an SQLite file
// in the data directory.
//
// Durability: every set and delete is its own transaction, committed before the
// call returns (WAL journal, synchronous=FULL), so a process that is killed, or a
// machine that loses power, loses nothing that was already set.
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

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct PreferenceStoreSettings {
    // Directory of the store file; made (with its parents) when missing. Usually
    // the program's --data-dir or DefaultDataDirectory().
    std::filesystem::path directory;
    // Name of the store file inside `directory`.
    std::string fileName = "preferences.sqlite3";
    // How long a set waits, in milliseconds, for another process that holds the
    // file's write lock before it fails.
    int busyTimeoutMs = 2000;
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
    bool PrepareStatements();
    void Close();
    void OpenInMemory(std::string_view why);
    std::filesystem::path MoveAside();
    PreferenceResult Write(sqlite3_stmt* statement, std::string_view key, const char* what);
    PreferenceResult Fail(std::string message);
    // Steps the read statement for `key`; true when a row is ready in `get_`.
    bool FindRow(std::string_view key) const;
    void EndRead() const;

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
};

} // namespace platform
