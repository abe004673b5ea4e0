/*
 * Tells the component registry which tutorial classes exist, under which names, and which members
 * are filled from scene files. Registration goes from the parts to the whole: the block records,
 * then the TutorialConfigurations component that holds them, then the launcher and the step
 * assets. The steps carry no registered fields; they read their references through the
 * configuration component, so a new reference belongs in a block record here and not in a step.
 * The strings are the names used in the files, so changing one breaks its match with existing
 * data.
 */
#include "game/tutorial/TutorialScriptRegistration.h"

#include "game/resources/ResourceContainer.h"
#include "game/tutorial/TutorialLauncher.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/vehicles/CarStateMachine.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

// The strings repeat the members' spelling exactly, odd capitals included, as in `shopPanel` and
// `buyPlace`.
void RegisterBlocks(platform::ComponentRegistry& registry) {
    registry.AddRecord<QuestFirstBlock>("QuestFirstBlock")
        .Field("Target", &QuestFirstBlock::Target)
        .Field("TargetShop", &QuestFirstBlock::TargetShop)
        .Field("BuyArrow", &QuestFirstBlock::BuyArrow)
        .Field("BuyPanel", &QuestFirstBlock::BuyPanel)
        .Field("Quest", &QuestFirstBlock::Quest)
        .Field("Zone", &QuestFirstBlock::Zone);
    registry.AddRecord<QuestSecondBlock>("QuestSecondBlock")
        .Field("Container", &QuestSecondBlock::Container)
        .Field("ContainerTarget", &QuestSecondBlock::ContainerTarget)
        .Field("ContainerArrow", &QuestSecondBlock::ContainerArrow)
        .Field("shopPanel", &QuestSecondBlock::shopPanel);
    // One record type serves ThirdBlock, FourthBlock and SevenBlock. The building steps take
    // `buyPlace` and `QuestBuilding` from it, which is why it has a second quest beside `Quest`.
    registry.AddRecord<QuestHousesBlock>("QuestHousesBlock")
        .Field("Target", &QuestHousesBlock::Target)
        .Field("Quest", &QuestHousesBlock::Quest)
        .Field("Zone", &QuestHousesBlock::Zone)
        .Field("buyPlace", &QuestHousesBlock::buyPlace)
        .Field("QuestBuilding", &QuestHousesBlock::QuestBuilding);
    registry.AddRecord<QuestFifthBlock>("QuestFifthBlock")
        .Field("Target", &QuestFifthBlock::Target)
        .Field("Quest", &QuestFifthBlock::Quest)
        .Field("Zone", &QuestFifthBlock::Zone)
        .Field("buyPlace", &QuestFifthBlock::buyPlace);
    // Shared by several steps: TutorialTwelthState uses `Zone` and `Quest`, while
    // `ShopTargetTarget` and `UpgradeTargetTarget` are the targets of two separate purchases.
    registry.AddRecord<QuestSixthBlock>("QuestSixthBlock")
        .Field("BuyArrow", &QuestSixthBlock::BuyArrow)
        .Field("CloseArrow", &QuestSixthBlock::CloseArrow)
        .Field("Panel", &QuestSixthBlock::Panel)
        .Field("ShopTargetTarget", &QuestSixthBlock::ShopTargetTarget)
        .Field("UpgradeTargetTarget", &QuestSixthBlock::UpgradeTargetTarget)
        .Field("StoneTargetTarget", &QuestSixthBlock::StoneTargetTarget)
        .Field("Quest", &QuestSixthBlock::Quest)
        .Field("Zone", &QuestSixthBlock::Zone);
    // `Zone` and `Quest` go to TutorialNintheenState, and `targetShop` is the purchase target of
    // TutorialTwentyStep.
    registry.AddRecord<QuestEughtBlock>("QuestEughtBlock")
        .Field("Quest", &QuestEughtBlock::Quest)
        .Field("target", &QuestEughtBlock::target)
        .Field("targetShop", &QuestEughtBlock::targetShop)
        .Field("MoneyResourceQuest", &QuestEughtBlock::MoneyResourceQuest)
        .Field("Zone", &QuestEughtBlock::Zone);
    // `TargetHouse` is the purchase target; the car, its state machine and the two exit fields
    // serve the steps for getting in and leaving.
    registry.AddRecord<OpenCarHouse>("OpenCarHouse")
        .Field("TargetHouse", &OpenCarHouse::TargetHouse)
        .Field("Car", &OpenCarHouse::Car)
        .Field("CarStateMachine", &OpenCarHouse::CarStateMachine)
        .Field("ExitButton", &OpenCarHouse::ExitButton)
        .Field("ExitCar", &OpenCarHouse::ExitCar);
    // The base brings in the fields of OpenCarHouse, so only the additions are listed. The same
    // inheritance lets SittingInCar and ExitCarStep hand a CarBlock to patterns that ask for an
    // OpenCarHouse.
    registry.AddRecord<CarBlock>("CarBlock")
        .Base<OpenCarHouse>()
        .Field("TargetCar", &CarBlock::TargetCar)
        .Field("Quest", &CarBlock::Quest)
        .Field("Zone", &CarBlock::Zone);
    // Registered with Add because it is a component on a scene object, unlike the records above,
    // which exist only as its fields. The fields `QuestFirstBlock` and `CarBlock` have the same
    // names as their record types; the others differ.
    registry.Add<TutorialConfigurations>("TutorialConfigurations")
        .Field("QuestFirstBlock", &TutorialConfigurations::QuestFirstBlock)
        .Field("SecondBlock", &TutorialConfigurations::SecondBlock)
        .Field("ThirdBlock", &TutorialConfigurations::ThirdBlock)
        .Field("FourthBlock", &TutorialConfigurations::FourthBlock)
        .Field("FifthBlock", &TutorialConfigurations::FifthBlock)
        .Field("SixthBlock", &TutorialConfigurations::SixthBlock)
        .Field("SevenBlock", &TutorialConfigurations::SevenBlock)
        .Field("EughtBlock", &TutorialConfigurations::EughtBlock)
        .Field("OpenWoodHouse", &TutorialConfigurations::OpenWoodHouse)
        .Field("OpenStoneHouse", &TutorialConfigurations::OpenStoneHouse)
        .Field("CarBlock", &TutorialConfigurations::CarBlock)
        .Field("OpenAllHouseQuest", &TutorialConfigurations::OpenAllHouseQuest);
}

// Names TutorialStateBlock as the base even for steps that derive from a pattern:
// TutorialFirstState is a ClearZoneStep, yet the pattern needs no entry of its own. The `template`
// keyword is required because the type returned by AddAsset<Step> depends on Step.
template <class Step> void AddStep(platform::ComponentRegistry& registry, const char* name) {
    registry.AddAsset<Step>(name).template Base<TutorialStateBlock>();
}

} // namespace

void RegisterTutorialScriptComponents(platform::ComponentRegistry& registry) {
    RegisterBlocks(registry);
    registry.Add<TutorialLauncher>("TutorialLauncher");

    // Middle link of the chain from a concrete step to the engine's TutorialStep, the type under
    // which the tutorial nodes list their steps.
    registry.AddAsset<TutorialStateBlock>("TutorialStateBlock")
        .Base<Snippets::Tutorial::TutorialStep>();
    // Listed in playing order for the reader; the order of play itself comes from the tutorial
    // nodes. A new step class needs a line here before an asset can name it.
    AddStep<TutorialFirstState>(registry, "TutorialFirstState");
    AddStep<TutorialSecondState>(registry, "TutorialSecondState");
    AddStep<TutorialThirdState>(registry, "TutorialThirdState");
    AddStep<TutorialFourthState>(registry, "TutorialFourthState");
    AddStep<TutorialFifthState>(registry, "TutorialFifthState");
    AddStep<TutorialSixthState>(registry, "TutorialSixthState");
    AddStep<TutorialUpgradeWoodState>(registry, "TutorialUpgradeWoodState");
    AddStep<SittingInWoodCar>(registry, "SittingInWoodCar");
    AddStep<ExitWoodCarStep>(registry, "ExitWoodCarStep");
    AddStep<TutorialSeventhState>(registry, "TutorialSeventhState");
    AddStep<TutorialEightState>(registry, "TutorialEightState");
    AddStep<TutorialNinthState>(registry, "TutorialNinthState");
    AddStep<TutorialTenthState>(registry, "TutorialTenthState");
    AddStep<TutorialEleventhState>(registry, "TutorialEleventhState");
    AddStep<TutorialTwelthState>(registry, "TutorialTwelthState");
    AddStep<TutorialThirteenthStep>(registry, "TutorialThirteenthStep");
    // Its public `target` is not registered, since the step looks for the dropped money while it
    // runs.
    AddStep<TutorialEarnedUpgradeMoney>(registry, "TutorialEarnedUpgradeMoney");
    AddStep<TutorialFourteenthStep>(registry, "TutorialFourteenthStep");
    AddStep<TutorialFifteenthStep>(registry, "TutorialFifteenthStep");
    AddStep<TutorialSixteenthStep>(registry, "TutorialSixteenthStep");
    AddStep<TutorialSeventeenthState>(registry, "TutorialSeventeenthState");
    AddStep<TutorialEighteenthState>(registry, "TutorialEighteenthState");
    AddStep<TutorialUpgradeStoneState>(registry, "TutorialUpgradeStoneState");
    AddStep<OpenFarmerHouse>(registry, "OpenFarmerHouse");
    AddStep<UnlockFarmerHouse>(registry, "UnlockFarmerHouse");
    AddStep<SittingInCar>(registry, "SittingInCar");
    AddStep<TutorialNintheenState>(registry, "TutorialNintheenState");
    AddStep<ExitCarStep>(registry, "ExitCarStep");
    AddStep<TutorialTwentyStep>(registry, "TutorialTwentyStep");
    AddStep<EndGameQuest>(registry, "EndGameQuest");
}

} // namespace game
