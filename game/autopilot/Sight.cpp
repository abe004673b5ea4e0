/*
 * Gathers a snapshot of the running game for the autopilot, in two stages. Open looks the scene
 * through once, keeps pointers and handles to what it finds, and ends with a first Refresh.
 * Refresh then copies the values that change, such as position, counters, saved progress and the
 * live tutorial step, into plain fields that can be read without touching the scene. It follows
 * the engine and bootstrap pointers unchecked, so Open must have returned true first. The money
 * stacks are left out of both stages and stay empty until TakeMoneyStacks is called.
 */
#include "game/autopilot/Sight.h"

#include "game/character/CharacterAttackListener.h"
#include "game/character/CharacterControllerSystem.h"
#include "game/economy/BuyZoneController.h"
#include "game/economy/BuyZoneUI.h"
#include "game/economy/DroppedMoney.h"
#include "game/economy/ResourceShopSystem.h"
#include "game/helpers/HelperUpgradePannel.h"
#include "game/helpers/HelperUpgradeSystem.h"
#include "game/resources/ResourceContainerClaimerUI.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourceDamageable.h"
#include "game/tutorial/TutorialConfigurations.h"
#include "game/vehicles/CarStateMachine.h"
#include "tutorial-engine/TutorialSystem.h"

#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace game {

namespace {
// Closed panels, bought zones and pooled stacks are switched off, so a search of active objects
// alone would miss them, and nothing searches for them again after Open.
constexpr platform::FindMode kAll = platform::FindMode::IncludeInactive;
}

// Writes `why` only on failure. Both failure checks come before the scene search, so a failed Open
// leaves the lists and button handles as they were.
bool Sight::Open(platform::Engine& e, std::string& why) {
    engine = &e;
    bootstrap = Corvane::Bootstrap::Instance(e);
    if (!bootstrap || !bootstrap->startupCompleted() || !bootstrap->GameData()) {
        why = "the scene has no started game";
        return false;
    }
    const CharacterControllerSystem* character =
        bootstrap->GameData()->characterControllerSystem.get();
    if (!character || !character->rigidbody.get()) {
        why = "the scene has no player character";
        return false;
    }
    const platform::Scene& scene = e.scene();
    tutorial = scene.FindComponent<Snippets::Tutorial::TutorialSystem>(kAll);
    config = scene.FindComponent<TutorialConfigurations>(kAll);
    scene.FindComponents(zones, kAll);
    scene.FindComponents(cars, kAll);

    std::vector<ResourceDamageable*> found;
    scene.FindComponents(found, kAll);
    resources.clear();
    resources.reserve(found.size());
    // A resource with no damage effects yields nothing to gather and is left out. With several
    // effects, the first one alone decides what the resource counts as.
    for (ResourceDamageable* r : found)
        if (!r->resourcePercentDamageEffects.empty())
            resources.push_back(
                {platform::MakeHandle(r), r->resourcePercentDamageEffects.front().ResourceType});

    reach = platform::MakeHandle(
        character->Player().object().GetComponentInChildren<CharacterAttackListener>(true));
    leaveCarButton = character->leaveCarButton;
    if (const auto* ui = scene.FindComponent<BuyZoneUI>(kAll))
        buyButton = ui->buyWithoutMoneyButton;
    if (const auto* ui = scene.FindComponent<ResourceContainerClaimerUI>(kAll))
        claimButton = ui->claimButton;
    if (const auto* upgrades = scene.FindComponent<HelperUpgradeSystem>(kAll)) {
        upgradeClose = upgrades->exitButton;
        upgradeSpot = upgrades->playerTriggerPoint;
    }
    std::vector<helpers::HelperUpgradePannel*> rows;
    scene.FindComponents(rows, kAll);
    // The loop does not stop at a match, so with several Wood rows the last one supplies the
    // button.
    for (const helpers::HelperUpgradePannel* row : rows)
        if (row->HelperType == Corvane::AttackType::Wood) woodUpgrade = row->HelperUpgradeButton;
    if (const auto* shop = scene.FindComponent<ResourceShopSystem>(kAll)) {
        shopClose = shop->closeButton;
        shopSellAll = shop->collectAllButton;
        shopSpot = shop->playerTriggerPoint;
    }
    std::vector<DroppedMoney*> stacks;
    scene.FindComponents(stacks, kAll);
    moneyContainer.Reset();
    moneyStacks.clear();
    // The first stack's parent stands for the whole pool: stacks kept under another parent would
    // not be seen. With no stack, or a stack without a parent, the container stays empty and
    // TakeMoneyStacks finds nothing.
    if (!stacks.empty())
        if (const platform::Transform* parent = stacks.front()->transform().parent())
            moneyContainer = parent->object().handle();
    // Room for every stack at once, so refilling the list during play need not allocate.
    moneyStacks.reserve(stacks.size());
    Refresh();
    return true;
}

void Sight::Refresh() {
    time = engine->time().time;
    const Corvane::GameData* data = bootstrap->GameData();
    const CharacterControllerSystem* character = data->characterControllerSystem.get();
    if (character) {
        player = character->Player().position();
        paused = character->IsPaused();
    }
    // The index doubles as the enum value, so the resource types must run from 0 to kResourceKinds
    // - 1 without gaps. If the controller is gone, the counters keep their last values.
    if (const ResourceController* held = data->ResourceController.get())
        for (int i = 0; i < kResourceKinds; ++i)
            counters[static_cast<std::size_t>(i)] =
                held->GetResourceValue(static_cast<Corvane::ResourceType>(i));
    if (const Corvane::PlayerData* record = bootstrap->PlayerData()) {
        level = record->level;
        zonesBought = record->BuyPlayerSaveId ? record->BuyPlayerSaveId->size() : 0;
        tutorialFinished = record->isTutorialFinish;
    }
    driving =
        std::ranges::any_of(cars, [](const CarStateMachine* car) { return car->CarEnable(); });
    const Snippets::Tutorial::TutorialStep* step = tutorial ? tutorial->liveStep() : nullptr;
    // Borrowed from the step, not copied: read it again after each Refresh rather than keeping it
    // across frames.
    stepClass = step ? &step->className() : nullptr;
    stepNumber = step ? StepNumber() : 0;
}

// Asks the saved record rather than the zone object, so the answer does not depend on whether the
// zone is switched on. Without a record or an id list, nothing counts as bought.
bool Sight::Bought(const BuyZoneController& zone) const {
    const Corvane::PlayerData* record = bootstrap->PlayerData();
    return record && record->BuyPlayerSaveId &&
           std::ranges::find(*record->BuyPlayerSaveId, zone.id) != record->BuyPlayerSaveId->end();
}

// All conditions are needed: an enabled button under a closed panel is still inactive in the
// hierarchy, and a destroyed one gives a null handle.
bool Sight::Pressable(const platform::Handle<platform::Button>& handle) {
    const platform::Button* button = handle.get();
    return button && button->isLive() && button->interactable &&
           button->object().activeInHierarchy();
}

void Sight::TakeMoneyStacks() {
    // Handles taken anew each time: a stack going back to its pool renews its
    // handles, so one kept from an earlier frame reads empty for good after the
    // stack's first pick-up, though the pool hands the stack out again.
    moneyStacks.clear();
    const platform::SceneObject* container = moneyContainer.get();
    if (!container) return;
    const platform::Transform& parent = container->transform();
    // Only stacks lying in the town: an idle one in the pool costs no look-up.
    // The pool makes its stacks from one template with the class itself, so the
    // exact type is asked for (a type comparison, not a cast through the classes).
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        const platform::SceneObject& child = parent.GetChild(i).object();
        if (!child.activeInHierarchy()) continue;
        if (DroppedMoney* stack = child.GetComponentExact<DroppedMoney>())
            moneyStacks.push_back(platform::MakeHandle(stack));
    }
}

// With nodes of 3 and 4 steps and the second node live at step index 1, the result is 3 + 1 + 1 =
// 5. Call it only while a step is live, since it reads the tutorial unchecked.
int Sight::StepNumber() const {
    // Steps of the nodes before the live one, then the live step's place in it.
    int number = 0;
    for (const auto& node : tutorial->nodes) {
        const Snippets::Tutorial::TutorialNode* n = node.get();
        if (!n) continue;
        if (n == tutorial->node()) break;
        number += static_cast<int>(n->Steps().size());
    }
    return number + tutorial->stepIndex() + 1;
}

} // namespace game
