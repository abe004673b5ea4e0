#pragma once
// OpenNewBuilding: buy `needHouse` more buy zones. The target count is fixed at
// set-up from the purchases made so far (zones bought before do not count
// towards it), capped at the count its step completes at, and the quest is
// done when the number of bought zones reaches or passes it. So the quest
// never outlives its step: set up again after a restart with most of the
// step's zones already bought, it asks for no more than the step does, and
// it ends with the step rather than holding the next queued quest back.
//
// While it runs, a routine on the scene's routine host (CoroutineControllerSystem)
// keeps the guiding arrow 1 m above the nearest zone the player can pay for:
//   1. on every resumption after a wait: a pointed zone that can no longer be
//      paid for hides the arrow and is forgotten
//   2. with no pointed zone (or one switched off, as a bought zone is): every
//      live zone whose price is held now is collected in scene order (logged:
//      "Start", then their number, at information level); none: the routine
//      ends, and this quest moves the arrow no more until the next set-up;
//      otherwise the nearest to the player is pointed at
//   3. wait 0.2 s, back to 1
// Completion stops every routine on the host and hides the arrow.

#include "game/quests/Quest.h"

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <span>
#include <string>
#include <vector>

namespace Corvane {
class CoroutineControllerSystem;
}

namespace game {

class BuyZoneController;

class OpenNewBuilding : public Quest {
public:
    // --- Designer field.
    std::string questSprite; // the icon

    // --- Set up by the tutorial.
    std::int32_t currentAmountBuild = 0;               // bought zones at which the quest is done
    std::int32_t needHouse = 0;                        // how many more zones to buy
    platform::Handle<BuyZoneController> currentTarget; // the zone the arrow points at

    // Binds the quest to `engine`, fixes the target count at `houses` more than
    // bought now but at most `stepCount` (the bought zones at which the step
    // that sets the quest up completes; no cap when 0), and starts the arrow
    // routine (stopping one this quest started before).
    void InitializeQuest(platform::Engine& engine, std::int32_t houses, std::int32_t stepCount = 0);

    void QuestCompleted() override;
    float GetCurrentProgress() const override;
    std::string_view GetMessage() const override { return "Clear zone"; }
    std::string_view GetImage() const override { return questSprite; }
    bool IsQuestCompleted() const override { return Bought() >= currentAmountBuild; }

    // The zone of `zones` nearest to the player in three dimensions: a zone
    // replaces the best so far only when strictly nearer, so the first of
    // equally near zones wins. nullptr for an empty list.
    BuyZoneController* GetClosestEnemy(std::span<BuyZoneController* const> zones) const;

protected:
    Counts ProgressCounts() const override { return {Bought(), currentAmountBuild}; }
    std::string_view ProgressPattern() const override {
        return "Expand your city. {0}/{1} built house";
    }

private:
    std::int32_t Bought() const;
    platform::Routine PointAtAffordable();

    platform::Handle<Corvane::CoroutineControllerSystem> host_; // runs the arrow routine
    platform::RoutineId routine_;
    std::vector<BuyZoneController*> candidates_; // kept from search to search
};

} // namespace game
