#include "game/publisher/EventData.h"

namespace game {

void SdkEventData::Add(std::string key, std::string value) {
    for (Entry& e : entries_)
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    entries_.emplace_back(std::move(key), std::move(value));
}

} // namespace game
