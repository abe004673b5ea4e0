// Steps 14 to 30: stone and the bank, money, the helpers' upgrade, the fourth
// area, the stone house, the farmer's car, the shop and the closing quest.

#include "game/tutorial/TutorialSteps.h"

#include "game/economy/DroppedMoney.h"
#include "game/guidance/TutorialArrow.h"
#include "game/tutorial/FirstComponent.h"

#include "framework/Bootstrap.h"

#include "platform/core/Scene.h"

namespace game {

using Corvane::ResourceType;

// 14
void TutorialEleventhState::OnBegin() {
    TutorialStateBlock::OnBegin();
    PointAt(Config().SixthBlock.ShopTargetTarget);
}

void TutorialEleventhState::OnUpdate() {
    if (Near(Config().SixthBlock.ShopTargetTarget)) Complete();
}

void TutorialEleventhState::OnComplete() {
    HideArrow();
}

// 15
void TutorialTwelthState::OnComplete() {
    Report(10, "stone_farm");
    DisableZone();
}

// 16
void TutorialThirteenthStep::OnComplete() {
    Report(11, "buy_bank");
    CleanUp();
}

// 17
void TutorialEarnedUpgradeMoney::OnBegin() {
    TutorialStateBlock::OnBegin();
    if (MoneyResourceQuest* quest = Config().EughtBlock.MoneyResourceQuest.get()) {
        // The quest is set up with the same 300 that OnUpdate waits for; change both together, or
        // the quest shown and the end of the step part ways.
        quest->InitializeQuest(300);
        Queue(quest);
    }
    LookForMoney();
    if (target) PointAt(target);
}

// A live target is kept and costs no search. Once its object is gone or switched off, each update
// searches the scene again until another is found, so the arrow moves on from one pile to the
// next.
void TutorialEarnedUpgradeMoney::OnUpdate() {
    const platform::SceneObject* money = target.get();
    if (!money || !money->activeInHierarchy()) {
        LookForMoney();
        if (target) {
            PointAt(target);
        } else if (TutorialArrow* arrow = Arrow(); arrow && arrow->shown()) {
            // Hidden once: hiding an arrow already hidden would only restart its routine.
            arrow->DisableArrow();
        }
    }
    // Asked on every update, whatever became of the target: a player who already holds 300
    // finishes on the first update without picking anything up.
    if (Holds(ResourceType::Money, 300)) Complete();
}

void TutorialEarnedUpgradeMoney::OnComplete() {
    Report(12, "money_making");
    // Steps belong to the node assets, which outlive the scene, so the reference to a scene object
    // is dropped here.
    target = {};
}

void TutorialEarnedUpgradeMoney::LookForMoney() {
    // The search is given the scene but no player position, so the target need not be the nearest
    // money. Finding nothing empties the target, which OnUpdate takes as the reason to hide the
    // arrow.
    const DroppedMoney* found = FirstLiveComponent<DroppedMoney>(Engine().scene());
    target = found ? found->object().handle() : ObjectRef();
}

// 18
void TutorialFourteenthStep::AfterCleanUp() {
    Report(13, "buy_upgrade_house");
}

// 19
void TutorialFifteenthStep::OnBegin() {
    TutorialStateBlock::OnBegin();
    SetActive(Config().SixthBlock.BuyArrow, true);
    PointAt(Config().SixthBlock.UpgradeTargetTarget);
}

void TutorialFifteenthStep::OnUpdate() {
    const Corvane::PlayerData* record = Record();
    if (!record || !record->HelperUpgradeLevels) return;
    // A helper without an entry counts as not upgraded: absent or 0 keeps waiting, 1 or more
    // completes, so an upgrade bought earlier ends the step on its first update.
    const auto wood = record->HelperUpgradeLevels->find(Corvane::AttackType::Wood);
    if (wood != record->HelperUpgradeLevels->end() && wood->second >= 1) Complete();
}

void TutorialFifteenthStep::OnComplete() {
    Report(14, "feller_upgrade");
    SetActive(Config().SixthBlock.BuyArrow, false);
    HideArrow();
}

// 20
void TutorialSixteenthStep::OnBegin() {
    TutorialStateBlock::OnBegin();
    SetActive(Config().SixthBlock.CloseArrow, true);
}

void TutorialSixteenthStep::OnUpdate() {
    const platform::SceneObject* panel = Config().SixthBlock.Panel.get();
    // A missing panel counts as closed, so the step cannot wait on it for ever; a switched-off
    // parent closes it too.
    if (!panel || !panel->activeInHierarchy()) Complete();
}

void TutorialSixteenthStep::OnComplete() {
    SetActive(Config().SixthBlock.CloseArrow, false);
}

// 21
ClearZoneStep::ZoneBlock TutorialSeventeenthState::Block() const {
    const QuestSevenBlock& b = Config().SevenBlock;
    // b must stay a reference: the returned block keeps the address of the configuration's own
    // list, and a local copy would leave that pointer dangling.
    return {b.Zone, b.Quest, &b.buyPlace};
}

void TutorialSeventeenthState::OnComplete() {
    Report(15, "destroy_fourth_area");
    HideArrow();
    DisableZone();
}

// 22
void TutorialEighteenthState::OnComplete() {
    // The bonus is paid on each completion, so this step has to stay the last of its node: a
    // completed node is never replayed.
    Grant(ResourceType::Wood, 75);
    Grant(ResourceType::Money, 75);
    Report(16, "buy_fourth_houses");
}

// 24
ClearZoneStep::ZoneBlock OpenFarmerHouse::Block() const {
    const CarBlock& b = Config().CarBlock;
    return {b.Zone, b.Quest, nullptr};
}

void OpenFarmerHouse::OnComplete() {
    Report(17, "clear_farmer_zone");
    DisableZone();
    Grant(ResourceType::Wood, 75);
    Grant(ResourceType::Money, 75);
}

// 25
void UnlockFarmerHouse::AfterCleanUp() {
    Report(18, "upgrade_farmer_house");
}

// 26
void SittingInCar::ReportStep() const {
    Report(19, "get_in_car");
}

// 27
void TutorialNintheenState::OnComplete() {
    SetInteractable(Config().CarBlock.ExitButton, true);
    Report(20, "wheat_harvesting");
    DisableZone();
}

// 29
void TutorialTwentyStep::OnComplete() {
    Grant(ResourceType::Money, 50);
    CleanUp();
    Report(21, "open_shop");
    SendMessage("tutorial_completed");
}

// 30
void EndGameQuest::OnBegin() {
    TutorialStateBlock::OnBegin();
    OpenAllHouseQuest* quest = Config().OpenAllHouseQuest.get();
    // Read in this scene from the first poll on, whether or not the flow shows it yet.
    if (quest) quest->Bind(Engine());
    Queue(quest);
}

void EndGameQuest::OnUpdate() {
    const OpenAllHouseQuest* quest = Config().OpenAllHouseQuest.get();
    if (quest && quest->IsQuestCompleted()) Complete();
}

void EndGameQuest::OnComplete() {
    if (Corvane::PlayerData* record = Record()) {
        record->isTutorialFinish = true;
        // A finished tutorial shows no quest again: which quests paid need not be kept.
        record->paidQuests.clear();
    }
    // Invoked after the record is changed, so whatever saves on this event sees the finished flag
    // and the emptied list together.
    if (Corvane::Bootstrap* bootstrap = Bootstrap()) bootstrap->SaveEvent.Invoke();
}

} // namespace game
