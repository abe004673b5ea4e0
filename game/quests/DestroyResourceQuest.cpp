/*
 * Measures progress by counting list entries whose handle has gone empty. Nothing is stored per
 * break, so each call counts the list again.
 */
#include "game/quests/DestroyResourceQuest.h"

#include "game/resources/ResourceDamageable.h"

namespace game {

void DestroyResourceQuest::InitializeQuest(const TutorialZone::Resources& resources) {
    resourceDamageables.assign(resources.begin(), resources.end());
}

std::int32_t DestroyResourceQuest::Destroyed() const {
    std::int32_t gone = 0;
    for (const auto& resource : resourceDamageables)
        if (!resource) ++gone;
    return gone;
}

Quest::Counts DestroyResourceQuest::ProgressCounts() const {
    return {Destroyed(), static_cast<std::int32_t>(resourceDamageables.size())};
}

float DestroyResourceQuest::GetCurrentProgress() const {
    // With 2 of 5 gone the bar reads 0.4; Fraction covers the empty list's 0 of 0.
    return Fraction(Destroyed(), static_cast<std::int32_t>(resourceDamageables.size()));
}

bool DestroyResourceQuest::IsQuestCompleted() const {
    return TutorialZone::ZoneCleared(resourceDamageables);
}

} // namespace game
