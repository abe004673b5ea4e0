#pragma once
// TutorialDataController: which tutorial nodes are complete, kept in the
// preference store under "TutorialDataController" (TutorialData.h gives the form).
//
// Made by TutorialSystem::Begin, it loads the record at once:
// - no entry: no node is complete, and nothing is written until a node completes;
// - an entry that cannot be read (not text, not the record's JSON, beyond the
//   decoder's bounds): no node is complete, and the entry is kept as it is under
//   a backup key ("TutorialDataController.unreadable", see
//   platform/prefs/RecordBackup.h: one copy per distinct text, a bounded number
//   of copies), with one error line naming the key and what was wrong. The next
//   save writes a fresh record over the original key only.
// Without a store (an engine with no PreferenceStore) progress lives for this
// run only, and the constructor says so on the log.

#include "tutorial-engine/TutorialData.h"

#include "platform/core/Log.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class PreferenceStore;
}

namespace Snippets::Tutorial {

class TutorialDataController {
public:
    static constexpr const char* saveKey = "TutorialDataController";

    TutorialDataController(platform::PreferenceStore* store, platform::Log& log,
                           const TutorialDataLimits& limits = {});

    // Logs "Node with key: <key> completed", appends the key (duplicates are not
    // looked for) and saves.
    void CompleteNode(const std::string& key);
    bool HasKey(std::string_view key) const;
    // Makes room for `nodes` more completions of keys of at most `keyBytes`
    // (the record, its text, the keys' copies), so that they allocate nothing.
    void Reserve(std::size_t nodes, std::size_t keyBytes);
    // Forgets every completed node in memory; the stored record is replaced only
    // at the next save.
    void Reset();

    // The keys of completed nodes, in completion order.
    const std::vector<std::string>& CompletedNodes() const { return data_.CompletedNodes; }

private:
    // Writes the record; a failure is on the log (the store reports it).
    void Save();

    platform::PreferenceStore* store_;
    platform::Log& log_;
    // Where `key` is or would go in sorted_.
    std::vector<std::uint32_t>::const_iterator Find(std::string_view key) const;

    TutorialData data_;
    std::vector<std::uint32_t> sorted_; // indices into data_.CompletedNodes, in key order
    std::vector<std::string> spare_;    // reserved strings the next keys are copied into
    std::string text_;                  // the record's text, written at each save
};

} // namespace Snippets::Tutorial
