/*
 * Counts the bought zones in the player's saved record and leads the player to the next one with
 * the arrow. InitializeQuest has to come first: it binds the engine, fixes the target count and
 * starts the routine that moves the arrow. Progress and completion read the record anew on each
 * question, so a purchase need not notify the quest. The set-up and the routine share
 * `currentTarget`, while `host_` and `routine_` let a later set-up or the completion stop the
 * routine.
 */
#include "game/quests/OpenNewBuilding.h"

#include "game/economy/BuyZoneController.h"
#include "game/guidance/PlayerPosition.h"
#include "game/guidance/TutorialArrow.h"

#include "framework/Bootstrap.h"
#include "framework/CoroutineControllerSystem.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kSearchSeconds = 0.2f;
constexpr float kAboveZone = 1.f; // metres the arrow points above the zone
} // namespace

// A missing record, or one without the list, counts as nothing bought.
std::int32_t OpenNewBuilding::Bought() const {
    const Corvane::PlayerData* record = Record();
    if (!record || !record->BuyPlayerSaveId) return 0;
    return static_cast<std::int32_t>(record->BuyPlayerSaveId->size());
}

// The bar measures all bought zones, not just those since set-up: with 5 bought and 2 more asked
// for, it starts at 5 of 7.
float OpenNewBuilding::GetCurrentProgress() const {
    return Fraction(Bought(), currentAmountBuild);
}

void OpenNewBuilding::InitializeQuest(platform::Engine& engine, std::int32_t houses,
                                      std::int32_t stepCount) {
    Bind(engine);
    // This has to happen before `routine_` is overwritten below; otherwise the earlier routine
    // could no longer be stopped by its id and two would move the same arrow.
    if (Corvane::CoroutineControllerSystem* earlier = host_.get()) earlier->StopRoutine(routine_);
    needHouse = houses;
    currentAmountBuild = houses + Bought();
    // With 4 zones bought, `houses` 3 and `stepCount` 6, the sum 7 is cut to 6, so two more
    // purchases finish the quest.
    if (stepCount > 0) currentAmountBuild = std::min(currentAmountBuild, stepCount);
    // A target left from an earlier run of this quest would keep the new
    // routine from searching.
    currentTarget = {};
    const Corvane::Bootstrap* bootstrap = Bootstrap();
    Corvane::CoroutineControllerSystem* host =
        bootstrap ? bootstrap->GameData()->CoroutineControllerSystem.get() : nullptr;
    // The target count is already set, so without a host the quest can still be completed; only
    // the arrow is missing.
    if (!host) {
        engine.log().Error("OpenNewBuilding '{}': the scene has no CoroutineControllerSystem; "
                           "the arrow does not point at the zones",
                           assetName());
        return;
    }
    host_ = host->handleAs<Corvane::CoroutineControllerSystem>();
    routine_ = host->ActivateCoroutine(PointAtAffordable());
}

void OpenNewBuilding::QuestCompleted() {
    if (Corvane::CoroutineControllerSystem* host = host_.get()) host->StopAll();
    if (platform::Engine* engine = boundEngine())
        if (TutorialArrow* arrow = TutorialArrow::Instance(*engine)) arrow->DisableArrow();
}

BuyZoneController*
OpenNewBuilding::GetClosestEnemy(std::span<BuyZoneController* const> zones) const {
    // Without a bound engine, distances are measured from the origin.
    platform::Engine* engine = boundEngine();
    const platform::Vec3 player = engine ? PlayerPosition(*engine) : platform::Vec3(0.f);
    return NearestTo(player, zones, [](BuyZoneController* zone) { return zone; });
}

platform::Routine OpenNewBuilding::PointAtAffordable() {
    platform::Engine& engine = *boundEngine();
    for (bool resumed = false;; resumed = true) {
        // Looked up again on each pass, because the arrow may have gone during the wait.
        TutorialArrow* arrow = TutorialArrow::Instance(engine);
        if (resumed) {
            const BuyZoneController* pointed = currentTarget.get();
            if (pointed && !pointed->CheckPrice()) {
                if (arrow) arrow->DisableArrow();
                currentTarget = {};
            }
        }
        const BuyZoneController* pointed = currentTarget.get();
        // A target that is still active and affordable is kept even if another zone is nearer by
        // now; the scene is searched only when there is none.
        if (!pointed || !pointed->object().activeInHierarchy()) {
            engine.log().Info("Start");
            candidates_.clear();
            engine.scene().FindComponents(candidates_);
            std::erase_if(candidates_, [](const BuyZoneController* z) { return !z->CheckPrice(); });
            engine.log().Info("{}", candidates_.size());
            if (candidates_.empty()) co_return;
            BuyZoneController* nearest = GetClosestEnemy(candidates_);
            // Only the handle is carried across the wait. The raw pointers in `candidates_` may
            // dangle by then, and the list is cleared before its next use.
            currentTarget = nearest->handleAs<BuyZoneController>();
            if (arrow)
                arrow->SetTarget(nearest->transform().position() +
                                 platform::Vec3(0.f, kAboveZone, 0.f));
        }
        co_await platform::WaitSeconds{kSearchSeconds};
    }
}

} // namespace game
