/*
 * Reads the watched counter afresh on each call, 0 when no counters are reachable.
 */
#include "game/quests/HoldResourceQuest.h"

#include "game/resources/ResourceController.h"

namespace game {

std::int32_t HoldResourceQuest::Held() const {
    const ResourceController* counters = Counters();
    return counters ? counters->GetResourceValue(Kind()) : 0;
}

} // namespace game
