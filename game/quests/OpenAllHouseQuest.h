#pragma once
// OpenAllHouseQuest: reach a player level (PlayerData.level rises with every
// bought zone of level 1). It has no set-up: `needHouse` comes from the asset.

#include "game/quests/Quest.h"

#include <string>

namespace game {

class OpenAllHouseQuest : public Quest {
public:
    // --- Designer fields.
    std::string sprite;         // the icon
    std::int32_t needHouse = 0; // the player level that ends the quest

    float GetCurrentProgress() const override { return Fraction(Level(), needHouse); }
    std::string_view GetMessage() const override { return "Complete construction of city"; }
    std::string_view GetImage() const override { return sprite; }
    bool IsQuestCompleted() const override { return Level() >= needHouse; }

protected:
    Counts ProgressCounts() const override { return {Level(), needHouse}; }
    std::string_view ProgressPattern() const override {
        return "Complete construction of city. {0}/{1} Houses built";
    }

private:
    std::int32_t Level() const;
};

} // namespace game
