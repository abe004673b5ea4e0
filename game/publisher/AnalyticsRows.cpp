/*
 * Keeps numbered lines in the preference store, with two integer counters beside them. Put writes
 * a row and sets the next counter just past it; DropBelow deletes rows from the bottom and raises
 * the first counter. Without a store Put still reports success, Get finds nothing and both
 * counters read as 1.
 */
#include "game/publisher/AnalyticsRows.h"

#include "platform/prefs/PreferenceTransaction.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace game {

namespace {
// Numbers are kept as the store's integers; the counter stops short of their top.
constexpr std::uint64_t kTop = static_cast<std::uint64_t>(std::numeric_limits<int>::max());

// A stored 0 or negative number reads as 1; cast directly, -1 would become a huge unsigned number.
std::uint64_t AtLeastOne(int stored) {
    return stored < 1 ? 1 : static_cast<std::uint64_t>(stored);
}
} // namespace

std::string_view AnalyticsRows::Key(std::uint64_t seq) const {
    // The view returned points into key_, so the next Key call overwrites it. The prefix's 14
    // characters and at most 20 digits fit the 47 allowed.
    const auto end = fmt::format_to_n(key_, sizeof key_ - 1, "{}{}", kRowPrefix, seq).out;
    return {key_, static_cast<std::size_t>(end - key_)};
}

std::uint64_t AnalyticsRows::StoredNext() const {
    return store_ ? AtLeastOne(store_->GetInt(kNextKey, 1)) : 1;
}

std::uint64_t AnalyticsRows::StoredFirst() const {
    return store_ ? AtLeastOne(store_->GetInt(kFirstKey, 1)) : 1;
}

bool AnalyticsRows::Put(std::uint64_t seq, std::string_view line) {
    if (!store_) return true;
    // The row and the counter together: a row never outlives the number after it.
    platform::PreferenceTransaction transaction(*store_);
    // Capped before the cast so that it fits an int: seq 41 stores 42, seq 2147483647 stores
    // 2147483647.
    const int next = static_cast<int>(std::min(seq + 1, kTop));
    if (!store_->SetString(Key(seq), line) || !store_->SetInt(kNextKey, next)) return false;
    return static_cast<bool>(transaction.Commit());
}

std::optional<std::string> AnalyticsRows::Get(std::uint64_t seq) const {
    if (!store_) return std::nullopt;
    std::optional<platform::PreferenceEntry> entry = store_->GetEntry(Key(seq));
    if (!entry || entry->type != platform::PreferenceEntry::Type::Text) return std::nullopt;
    return std::move(entry->bytes);
}

void AnalyticsRows::DropBelow(std::uint64_t below) {
    if (!store_) return;
    const std::uint64_t first = StoredFirst();
    if (below <= first) return;
    platform::PreferenceTransaction transaction(*store_);
    // With first 3 and below 6, rows 3, 4 and 5 go and 6 becomes the new first.
    for (std::uint64_t seq = first; seq < below; ++seq)
        if (!store_->DeleteKey(Key(seq))) return;
    if (!store_->SetInt(kFirstKey, static_cast<int>(std::min(below, kTop)))) return;
    (void)transaction.Commit();
}

} // namespace game
