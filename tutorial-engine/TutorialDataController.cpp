/*
 * Holds the completed keys in two forms: a list in completion order, which is what gets saved, and
 * a set that answers HasKey. Loading, completing a node and resetting each update both, so a
 * change to one must be made to the other. A key repeated in the list appears once in the set.
 */
#include "tutorial-engine/TutorialDataController.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/RecordBackup.h"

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
    // Either branch above may have set `why`. In both cases data_ was not assigned, so returning
    // here leaves the list and the set empty.
    if (!why.empty()) {
        platform::RecordBackup::KeepAside(*store_, log_, "TutorialDataController", saveKey, *entry,
                                          why);
        return;
    }
    nodesMap_.insert(data_.CompletedNodes.begin(), data_.CompletedNodes.end());
}

void TutorialDataController::CompleteNode(const std::string& key) {
    log_.Info("Node with key: {} completed", key);
    data_.CompletedNodes.push_back(key);
    nodesMap_.insert(key);
    Save();
}

void TutorialDataController::Reset() {
    data_.CompletedNodes.clear();
    nodesMap_.clear();
}

void TutorialDataController::Save() {
    // The whole list is written each time, not just the new key.
    if (store_) (void)store_->SetString(saveKey, ToText(data_));
}

} // namespace Snippets::Tutorial
