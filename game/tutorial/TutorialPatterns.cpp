/*
 * Runs the shared begin, poll and completion of the tutorial's common step kinds. Each begin calls
 * the base begin first, because Config(), from which the steps take their blocks, reads the handle
 * filled there. The polls then compare a zone, a car, the purchase record or the counters with the
 * step's values and call Complete() on a match. They test current state and not events, so a goal
 * already met at begin completes at the first poll.
 */
#include "game/tutorial/TutorialPatterns.h"

#include "game/guidance/TutorialZone.h"

namespace game {

// --- Clear a zone.

void ClearZoneStep::OnBegin() {
    TutorialStateBlock::OnBegin();
    StartClearing();
}

void ClearZoneStep::StartClearing() const {
    const ZoneBlock b = Block();
    if (b.buyPlace) SetActive(*b.buyPlace, false);
    TutorialZone* zone = b.Zone.get();
    if (zone) zone->ActivateZone();
    if (DestroyResourceQuest* quest = b.Quest.get()) {
        if (zone) quest->InitializeQuest(zone->ResourceDamageables());
        Queue(quest);
    }
}

void ClearZoneStep::OnUpdate() {
    const TutorialZone* zone = Block().Zone.get();
    // A missing zone counts as not completed, so the step waits instead of finishing by itself.
    if (zone && zone->ZoneCompleted()) Complete();
}

void ClearZoneStep::DisableZone() const {
    if (TutorialZone* zone = Block().Zone.get()) zone->DisableZone();
}

// --- Build houses.

void BuildHousesStep::OnBegin() {
    TutorialStateBlock::OnBegin();
    const QuestHousesBlock& b = Block();
    ShowBuyPlaces(b.buyPlace);
    currentHouse = Houses();
    if (OpenNewBuilding* quest = b.QuestBuilding.get()) {
        quest->InitializeQuest(Engine(), QuestHouses(), Houses());
        Queue(quest);
    }
}

void BuildHousesStep::OnRestore() {
    TutorialStateBlock::OnRestore();
    ShowBuyPlaces(Block().buyPlace);
}

void BuildHousesStep::OnUpdate() {
    // Counts purchases over the whole record: with a goal of 4 and one zone bought earlier, the
    // third new purchase makes it 4 and completes the step.
    if (BoughtCount() >= currentHouse) Complete();
}

// --- Buy one zone.

void BuyOneZoneStep::OnBegin() {
    TutorialStateBlock::OnBegin();
    ShowPlotOf(Target());
    if (HintAtBegin()) SetActive(Config().QuestFirstBlock.BuyArrow, true);
    PointAt(Target());
}

void BuyOneZoneStep::OnRestore() {
    TutorialStateBlock::OnRestore();
    ShowPlotOf(Target());
}

void BuyOneZoneStep::OnUpdate() {
    const QuestFirstBlock& first = Config().QuestFirstBlock;
    // Written on each poll, so opening the buy panel hides the hint and closing it nearby brings
    // the hint back.
    SetActive(first.BuyArrow, Near(Target()) && !IsOpen(first.BuyPanel));
    if (Bought(ZoneId())) Complete();
}

void BuyOneZoneStep::CleanUp() const {
    SetActive(Config().QuestFirstBlock.BuyArrow, false);
    HideArrow();
}

void BuyOneZoneStep::OnComplete() {
    CleanUp();
    AfterCleanUp();
}

// --- Get into a car.

void GetIntoCarStep::OnBegin() {
    TutorialStateBlock::OnBegin();
    SetInteractable(Block().ExitButton, false);
    PointAt(Block().Car);
}

void GetIntoCarStep::OnUpdate() {
    if (CarDriven(Block().CarStateMachine)) Complete();
}

void GetIntoCarStep::OnComplete() {
    ReportStep();
    HideArrow();
}

// --- Leave a car.

void LeaveCarStep::OnBegin() {
    TutorialStateBlock::OnBegin();
    SetInteractable(Block().ExitButton, true);
    SetActive(Block().ExitCar, true);
}

void LeaveCarStep::OnUpdate() {
    // CarDriven() is also false for a missing car, so this step then completes at once, while
    // GetIntoCarStep would wait.
    if (!CarDriven(Block().CarStateMachine)) Complete();
}

void LeaveCarStep::OnComplete() {
    SetActive(Block().ExitCar, false);
}

// --- Hold a resource.

void HoldResourceStep::OnBegin() {
    TutorialStateBlock::OnBegin();
    if (TutorialZone* zone = Zone().get()) zone->ActivateZone();
    if (HoldResourceQuest* quest = HoldQuest()) {
        quest->InitializeQuest(Amount());
        Queue(quest);
    }
}

void HoldResourceStep::OnUpdate() {
    if (Holds(Kind(), Amount())) Complete();
}

void HoldResourceStep::DisableZone() const {
    if (TutorialZone* zone = Zone().get()) zone->DisableZone();
}

} // namespace game
