/*
 * Reads the player's level afresh on each call, 0 without a player record.
 */
#include "game/quests/OpenAllHouseQuest.h"

#include "framework/PlayerData.h"

namespace game {

std::int32_t OpenAllHouseQuest::Level() const {
    const Corvane::PlayerData* record = Record();
    return record ? record->level : 0;
}

} // namespace game
