/*
 * Keeps event data as a small array searched in order, so entries stay where they were first
 * added.
 */
#include "game/publisher/EventData.h"

#include <algorithm>

namespace game {

bool SdkEventData::Add(std::string_view key, std::string_view value) {
    for (std::size_t i = 0; i < count_; ++i)
        if (entries_[i].first == key) {
            entries_[i].second = value;
            return true;
        }
    // Tested after the search, so a full set still accepts a new value for a known key.
    if (count_ == kCapacity) return false;
    entries_[count_++] = {key, value};
    return true;
}

// Order counts: the same pairs added differently are unequal.
bool SdkEventData::operator==(const SdkEventData& other) const {
    return std::ranges::equal(entries(), other.entries());
}

} // namespace game
