/*
 * Keeps the completed node keys in completion order, as they are saved, and beside them sorted_, a
 * list of indexes into those keys ordered by key, so that lookups are binary searches. The
 * constructor loads the stored record and builds the index; CompleteNode() extends both lists and
 * saves at once. The two lists must change together, since Find() reads the keys through the
 * indexes.
 */
#include "tutorial-engine/TutorialDataController.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/RecordBackup.h"

#include <algorithm>

namespace Snippets::Tutorial {

TutorialDataController::TutorialDataController(platform::PreferenceStore* store, platform::Log& log,
                                               const TutorialDataLimits& limits)
    : store_(store), log_(log) {
    if (!store_) {
        log_.Error("TutorialDataController: the engine has no preference store; tutorial "
                   "progress is kept for this run only");
        return;
    }
    const std::optional<platform::PreferenceEntry> entry = store_->GetEntry(saveKey);
    if (!entry) return;
    std::string why;
    if (entry->type == platform::PreferenceEntry::Type::Text) {
        if (auto data = FromText(entry->bytes, why, limits)) data_ = std::move(*data);
    } else {
        why = std::string("it is stored as ") + platform::Describe(entry->type) + ", not as text";
    }
    // A failed read has left data_ empty, so the run starts without progress.
    if (!why.empty()) {
        platform::RecordBackup::KeepAside(*store_, log_, "TutorialDataController", saveKey, *entry,
                                          why);
        return;
    }
    sorted_.reserve(data_.CompletedNodes.size());
    // Find() sees only the indexes inserted so far: for the keys Houses, FirstArea the list goes
    // from {0} to {1, 0}.
    for (std::size_t i = 0; i < data_.CompletedNodes.size(); ++i)
        sorted_.insert(Find(data_.CompletedNodes[i]), static_cast<std::uint32_t>(i));
}

std::vector<std::uint32_t>::const_iterator
TutorialDataController::Find(std::string_view key) const {
    return std::lower_bound(sorted_.begin(), sorted_.end(), key,
                            [this](std::uint32_t i, std::string_view k) {
                                return std::string_view(data_.CompletedNodes[i]) < k;
                            });
}

bool TutorialDataController::HasKey(std::string_view key) const {
    const auto at = Find(key);
    // Find() gives the first key not less than the one asked for, so equality still has to be
    // tested.
    return at != sorted_.end() && data_.CompletedNodes[*at] == key;
}

void TutorialDataController::Reserve(std::size_t nodes, std::size_t keyBytes) {
    const std::size_t total = data_.CompletedNodes.size() + nodes;
    data_.CompletedNodes.reserve(total);
    sorted_.reserve(total);
    // The text is rewritten whole at each save, so its room must also allow for loaded keys longer
    // than `keyBytes`.
    std::size_t longest = keyBytes;
    for (const std::string& key : data_.CompletedNodes)
        longest = std::max(longest, key.size());
    text_.reserve(TextBytesAtMost(total, longest));
    while (spare_.size() < nodes) {
        spare_.emplace_back();
        spare_.back().reserve(keyBytes);
    }
}

void TutorialDataController::CompleteNode(const std::string& key) {
    log_.Info("Node with key: {} completed", key);
    // The place is found before the key is added; adding it changes only CompletedNodes, so the
    // iterator into sorted_ stays valid.
    const auto at = Find(key);
    const auto index = static_cast<std::uint32_t>(data_.CompletedNodes.size());
    if (spare_.empty()) {
        data_.CompletedNodes.push_back(key);
    } else {
        // Copies into room set aside by Reserve(), then moves the string over, so a key of up to
        // `keyBytes` needs no new memory here.
        spare_.back().assign(key);
        data_.CompletedNodes.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    sorted_.insert(at, index);
    Save();
}

// Clears memory only; the stored record stays until the next Save().
void TutorialDataController::Reset() {
    data_.CompletedNodes.clear();
    sorted_.clear();
}

void TutorialDataController::Save() {
    if (!store_) return;
    ToText(data_, text_);
    (void)store_->SetString(saveKey, text_);
}

} // namespace Snippets::Tutorial
