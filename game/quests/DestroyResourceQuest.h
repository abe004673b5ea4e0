#pragma once
// DestroyResourceQuest: break every resource of a list (as a rule the list of
// the tutorial zone the player clears). An entry counts as destroyed once its
// resource no longer exists; an empty list is complete at once and shows a
// full bar.

#include "game/guidance/TutorialZone.h"
#include "game/quests/Quest.h"

#include <string>

namespace game {

class DestroyResourceQuest : public Quest {
public:
    // --- Designer field.
    std::string questSprite; // the icon

    // --- Set up by the tutorial.
    TutorialZone::Resources resourceDamageables;

    // Watches `resources`. The handles are weak, so this copy sees every break
    // the list it was taken from sees.
    void InitializeQuest(const TutorialZone::Resources& resources);

    float GetCurrentProgress() const override;
    std::string_view GetMessage() const override { return "Clear zone"; }
    std::string_view GetImage() const override { return questSprite; }
    bool IsQuestCompleted() const override;

protected:
    Counts ProgressCounts() const override;
    std::string_view ProgressPattern() const override {
        return "Clear zone. {0}/{1} resource destroyed";
    }

private:
    std::int32_t Destroyed() const;
};

} // namespace game
