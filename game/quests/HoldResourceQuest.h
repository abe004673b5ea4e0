#pragma once
// The quests that ask the player to hold an amount of one resource: money,
// stone or wheat. They compare the counter the player holds now, not what was
// earned since the quest began, so spending lowers the shown number again. The
// bar stays empty; the line shows the counter over `Need`.

#include "game/quests/Quest.h"

#include <string>

namespace game {

class HoldResourceQuest : public Quest {
public:
    // --- Designer field.
    std::string questSprite; // the icon

    // --- Set up by the tutorial.
    std::int32_t Need = 0; // the amount to hold

    void InitializeQuest(std::int32_t need) { Need = need; }

    float GetCurrentProgress() const override { return 0.f; }
    std::string_view GetMessage() const override { return "Clear zone"; }
    std::string_view GetImage() const override { return questSprite; }
    bool IsQuestCompleted() const override { return Held() >= Need; }

protected:
    // The counter the quest watches.
    virtual Corvane::ResourceType Kind() const = 0;
    Counts ProgressCounts() const override { return {Held(), Need}; }

private:
    std::int32_t Held() const;
};

class MoneyResourceQuest : public HoldResourceQuest {
protected:
    Corvane::ResourceType Kind() const override { return Corvane::ResourceType::Money; }
    std::string_view ProgressPattern() const override { return "Get money. {0}/{1} earned"; }
};

class StoneResourceQuest : public HoldResourceQuest {
protected:
    Corvane::ResourceType Kind() const override { return Corvane::ResourceType::Stone; }
    std::string_view ProgressPattern() const override { return "Mine stone. {0}/{1} mined"; }
};

class WheatResourceQuest : public HoldResourceQuest {
protected:
    Corvane::ResourceType Kind() const override { return Corvane::ResourceType::Wheat; }
    std::string_view ProgressPattern() const override { return "Get wheat. {0}/{1} harvested"; }
};

} // namespace game
