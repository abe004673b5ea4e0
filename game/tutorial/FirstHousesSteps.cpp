// Steps 1 to 13: the first area and house, the helpers' container, the next
// areas and houses, the lumberjack's car.

#include "game/tutorial/TutorialSteps.h"

#include "game/character/CameraController.h"
#include "game/character/CharacterControllerSystem.h"
#include "game/resources/ResourceContainer.h"

#include "framework/GameData.h"

namespace game {

using Corvane::ResourceType;

namespace {

// An unset container reads as empty: step 3 then keeps waiting, while step 4 completes on its
// first update.
std::int32_t ContainerAmount(const QuestSecondBlock& block) {
    const ResourceContainer* container = block.Container.get();
    return container ? container->amountResource : 0;
}

} // namespace

// 1
ClearZoneStep::ZoneBlock TutorialFirstState::Block() const {
    const QuestFirstBlock& b = Config().QuestFirstBlock;
    // The first block has no list of buy places, hence the null; the later zone steps pass theirs.
    return {b.Zone, b.Quest, nullptr};
}

void TutorialFirstState::OnBegin() {
    TutorialStateBlock::OnBegin();
    // Stays raised through steps 1 and 2 and is lowered only when step 3 completes.
    if (GameData) GameData->IsTurorialHelper = true;
    StartClearing();
}

void TutorialFirstState::OnComplete() {
    DisableZone();
    Report(1, "destroy_first_area");
}

// 2
void TutorialSecondState::OnBegin() {
    TutorialStateBlock::OnBegin();
    ShowPlotOf(Config().QuestFirstBlock.TargetShop);
    SetActive(Config().QuestFirstBlock.BuyArrow, true);
    PointAt(Config().QuestFirstBlock.TargetShop);
}

void TutorialSecondState::OnUpdate() {
    const QuestFirstBlock& first = Config().QuestFirstBlock;
    // Set anew on each update, so the hint gives way while the purchase panel is open and returns
    // if the player closes it without buying.
    SetActive(first.BuyArrow, !IsOpen(first.BuyPanel));
    if (Bought(4772088)) Complete();
}

void TutorialSecondState::OnComplete() {
    // Needed even after a purchase, because the update that completes the step may have just
    // switched the hint on.
    SetActive(Config().QuestFirstBlock.BuyArrow, false);
    Report(2, "buy_first_houses");
    HideArrow();
}

// 3
void TutorialThirdState::OnBegin() {
    TutorialStateBlock::OnBegin();
    // Without game data the pause and the camera change are skipped, but the shop panel is still
    // hidden. OnComplete must undo all three, or the player stays paused, the helper camera stays
    // live or the panel stays hidden.
    if (GameData) {
        if (CharacterControllerSystem* character = GameData->characterControllerSystem.get())
            character->SetIsPaused(true);
        if (CameraController* cameras = GameData->CameraController.get())
            cameras->SetCamera(CameraType::Helper);
    }
    SetActive(Config().SecondBlock.shopPanel, false);
}

void TutorialThirdState::OnUpdate() {
    // Waits for the helpers' first delivery; step 4 then waits for the same amount to fall back to
    // zero, so the two steps depend on this order.
    if (ContainerAmount(Config().SecondBlock) != 0) Complete();
}

void TutorialThirdState::OnComplete() {
    if (GameData) {
        GameData->IsTurorialHelper = false;
        if (CharacterControllerSystem* character = GameData->characterControllerSystem.get())
            character->SetIsPaused(false);
    }
    SetActive(Config().SecondBlock.shopPanel, true);
    if (GameData)
        if (CameraController* cameras = GameData->CameraController.get())
            cameras->SetCamera(CameraType::DefaultCamera);
}

// 4
void TutorialFourthState::OnBegin() {
    TutorialStateBlock::OnBegin();
    SetActive(Config().SecondBlock.ContainerArrow, true);
    PointAt(Config().SecondBlock.ContainerTarget);
}

void TutorialFourthState::OnUpdate() {
    if (ContainerAmount(Config().SecondBlock) == 0) Complete();
}

void TutorialFourthState::OnComplete() {
    SetActive(Config().SecondBlock.ContainerArrow, false);
    HideArrow();
    // Report numbers trail the step numbers from here on, because step 3 sends none: step 4
    // reports 3, step 5 reports 4.
    Report(3, "take_resource");
}

// 5
ClearZoneStep::ZoneBlock TutorialFifthState::Block() const {
    const QuestThirdBlock& b = Config().ThirdBlock;
    // The list is passed by address, so b has to remain a reference into the configuration
    // component; a local copy would leave the pointer dangling on return.
    return {b.Zone, b.Quest, &b.buyPlace};
}

void TutorialFifthState::OnComplete() {
    DisableZone();
    Report(4, "destroy_second_zone");
}

// 6
void TutorialSixthState::OnComplete() {
    Report(5, "buy_second_houses");
    // Handed out on completion, so the 75 wood and 75 money cannot be spent during this step.
    Grant(ResourceType::Wood, 75);
    Grant(ResourceType::Money, 75);
}

// 7
void TutorialUpgradeWoodState::AfterCleanUp() {
    Report(6, "open_lumberjack_car");
}

// 8
void SittingInWoodCar::ReportStep() const {
    Report(7, "get_in_lumberjack_car");
}

// 10
ClearZoneStep::ZoneBlock TutorialSeventhState::Block() const {
    const QuestFourthBlock& b = Config().FourthBlock;
    return {b.Zone, b.Quest, &b.buyPlace};
}

void TutorialSeventhState::OnComplete() {
    DisableZone();
    Report(8, "destroy_third_zone");
}

// 11
void TutorialEightState::OnComplete() {
    Report(9, "buy_third_houses");
}

// 12
ClearZoneStep::ZoneBlock TutorialNinthState::Block() const {
    const QuestFifthBlock& b = Config().FifthBlock;
    return {b.Zone, b.Quest, &b.buyPlace};
}

void TutorialNinthState::OnComplete() {
    // No report is sent for this step or the next, so the numbers in these steps end at 9.
    DisableZone();
}

// 13
void TutorialTenthState::OnBegin() {
    TutorialStateBlock::OnBegin();
    ShowBuyPlaces(Config().FifthBlock.buyPlace);
    // Completes within its own begin, without waiting for an update. The call comes last so that
    // the places are already visible when the step ends.
    Complete();
}

// The fifth block's places hold the bank's and the upgrade house's plots, which
// later steps ask for: a start after this node switches them on again.
void TutorialTenthState::OnRestore() {
    TutorialStateBlock::OnRestore();
    // Repeats only the scene change; the step is already behind the player, so Complete is not
    // called again.
    ShowBuyPlaces(Config().FifthBlock.buyPlace);
}

} // namespace game
