#pragma once
// The thirty steps of the tutorial script, in the order the tutorial runs them.
// Each is an asset class (TutorialScriptRegistration.h) that the town's
// tutorial nodes list by name. "Report (n, name)" sends the analytics event
// "tutorial_step<n>_<name>" once per player record; bonuses are paid every
// time the step completes, so a bonus step is always the last of its node (a
// completed node is never replayed).
//
// clang-format off
//  #  class                      what it asks                                  on completion
//  1  TutorialFirstState         helper tutorial on; clear QuestFirstBlock     zone off; report 1
//  2  TutorialSecondState        hint + arrow on the first house; 4772088      hint off; report 2;
//                                                                              arrow off
//  3  TutorialThirdState         player paused, helper camera, shop panel      helper tutorial off,
//                                off; a helper delivers into the container     unpaused, panel on,
//                                                                              default camera
//  4  TutorialFourthState        take the container's contents                 hint off; arrow off;
//                                                                              report 3
//  5  TutorialFifthState         clear ThirdBlock                              zone off; report 4
//  6  TutorialSixthState         4 zones bought (quest: 3 more)                report 5; +75 wood,
//                                                                              +75 money
//  7  TutorialUpgradeWoodState   buy 4465490 (hint not on at begin)            clean-up; report 6
//  8  SittingInWoodCar           get into the wood car                         report 7; arrow off
//  9  ExitWoodCarStep            leave it                                      hint off
// 10  TutorialSeventhState       clear FourthBlock                             zone off; report 8
// 11  TutorialEightState         10 zones bought (quest: 4 more)               report 9
// 12  TutorialNinthState         clear FifthBlock                              zone off
// 13  TutorialTenthState         FifthBlock's buy places on; done at once      -
// 14  TutorialEleventhState      walk to the shop                              arrow off
// 15  TutorialTwelthState        hold 50 stone (SixthBlock's zone)             report 10; zone off
// 16  TutorialThirteenthStep     buy 4649061 (the bank)                        report 11; clean-up
// 17  TutorialEarnedUpgradeMoney hold 300 money, arrow on dropped money        report 12
// 18  TutorialFourteenthStep     buy 6780781 (the upgrade house)               clean-up; report 13
// 19  TutorialFifteenthStep      wood helpers upgraded (level at least 1)      report 14; hint off;
//                                                                              arrow off
// 20  TutorialSixteenthStep      close the upgrade panel                       hint off
// 21  TutorialSeventeenthState   clear SevenBlock                              report 15;
//                                                                              arrow off; zone off
// 22  TutorialEighteenthState    15 zones bought (quest: 3 more)               +75 wood, +75 money;
//                                                                              report 16
// 23  TutorialUpgradeStoneState  buy 6696585                                   clean-up
// 24  OpenFarmerHouse            clear CarBlock                                report 17; zone off;
//                                                                              +75 wood, +75 money
// 25  UnlockFarmerHouse          buy 6122532                                   clean-up; report 18
// 26  SittingInCar               get into the farmer's car (leave button off)  report 19; arrow off
// 27  TutorialNintheenState      hold 50 wheat (EughtBlock's zone)             leave button on;
//                                                                              report 20; zone off
// 28  ExitCarStep                leave the car                                 hint off
// 29  TutorialTwentyStep         buy 6419698 (the shop)                        +50 money; clean-up;
//                                                                              report 21;
//                                                                              "tutorial_completed"
// 30  EndGameQuest               the closing quest (OpenAllHouseQuest) done    tutorial finished,
//                                                                              saved
// clang-format on
//
// Step 19 accepts any wood upgrade level from 1 up: a replay of its node after a
// second upgrade must not wait for a level that can never come back.

#include "game/tutorial/TutorialPatterns.h"

#include <vector>

namespace game {

class DroppedMoney;

// --- The first area, the first house and the helpers' container.

class TutorialFirstState : public ClearZoneStep {
protected:
    ZoneBlock Block() const override;
    void OnBegin() override;
    void OnComplete() override;
};

class TutorialSecondState : public TutorialStateBlock {
public:
    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;
};

class TutorialThirdState : public TutorialStateBlock {
public:
    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;
};

class TutorialFourthState : public TutorialStateBlock {
public:
    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;
};

// --- Areas and houses.

class TutorialFifthState : public ClearZoneStep {
protected:
    ZoneBlock Block() const override;
    void OnComplete() override;
};

class TutorialSixthState : public BuildHousesStep {
protected:
    const QuestHousesBlock& Block() const override { return Config().ThirdBlock; }
    std::int32_t Houses() const override { return 4; }
    std::int32_t QuestHouses() const override { return 3; }
    void OnComplete() override;
};

class TutorialUpgradeWoodState : public BuyOneZoneStep {
protected:
    const ObjectRef& Target() const override { return Config().OpenWoodHouse.TargetHouse; }
    std::int32_t ZoneId() const override { return 4465490; }
    bool HintAtBegin() const override { return false; }
    void AfterCleanUp() override;
};

class SittingInWoodCar : public GetIntoCarStep {
protected:
    const OpenCarHouse& Block() const override { return Config().OpenWoodHouse; }
    void ReportStep() const override;
};

class ExitWoodCarStep : public LeaveCarStep {
protected:
    const OpenCarHouse& Block() const override { return Config().OpenWoodHouse; }
};

class TutorialSeventhState : public ClearZoneStep {
protected:
    ZoneBlock Block() const override;
    void OnComplete() override;
};

class TutorialEightState : public BuildHousesStep {
protected:
    const QuestHousesBlock& Block() const override { return Config().FourthBlock; }
    std::int32_t Houses() const override { return 10; }
    std::int32_t QuestHouses() const override { return 4; }
    void OnComplete() override;
};

class TutorialNinthState : public ClearZoneStep {
protected:
    ZoneBlock Block() const override;
    void OnComplete() override;
};

class TutorialTenthState : public TutorialStateBlock {
protected:
    void OnBegin() override;
    void OnRestore() override;
};

// --- Stone, the bank, money and the helpers' upgrade.

class TutorialEleventhState : public TutorialStateBlock {
public:
    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;
};

class TutorialTwelthState : public HoldResourceStep {
protected:
    const platform::Handle<TutorialZone>& Zone() const override { return Config().SixthBlock.Zone; }
    HoldResourceQuest* HoldQuest() const override { return Config().SixthBlock.Quest.get(); }
    Corvane::ResourceType Kind() const override { return Corvane::ResourceType::Stone; }
    std::int32_t Amount() const override { return 50; }
    void OnComplete() override;
};

class TutorialThirteenthStep : public BuyOneZoneStep {
protected:
    const ObjectRef& Target() const override { return Config().SixthBlock.ShopTargetTarget; }
    std::int32_t ZoneId() const override { return 4649061; }
    void OnComplete() override;
};

class TutorialEarnedUpgradeMoney : public TutorialStateBlock {
public:
    // The dropped money the arrow follows now; empty when none was found.
    ObjectRef target;

    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;

private:
    // Takes the first live dropped money of the scene (empty when none).
    void LookForMoney();
};

class TutorialFourteenthStep : public BuyOneZoneStep {
protected:
    const ObjectRef& Target() const override { return Config().SixthBlock.UpgradeTargetTarget; }
    std::int32_t ZoneId() const override { return 6780781; }
    void AfterCleanUp() override;
};

class TutorialFifteenthStep : public TutorialStateBlock {
public:
    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;
};

class TutorialSixteenthStep : public TutorialStateBlock {
public:
    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;
};

// --- The fourth area, the stone house, the farmer's car and the shop.

class TutorialSeventeenthState : public ClearZoneStep {
protected:
    ZoneBlock Block() const override;
    void OnComplete() override;
};

class TutorialEighteenthState : public BuildHousesStep {
protected:
    const QuestHousesBlock& Block() const override { return Config().SevenBlock; }
    std::int32_t Houses() const override { return 15; }
    std::int32_t QuestHouses() const override { return 3; }
    void OnComplete() override;
};

class TutorialUpgradeStoneState : public BuyOneZoneStep {
protected:
    const ObjectRef& Target() const override { return Config().OpenStoneHouse.TargetHouse; }
    std::int32_t ZoneId() const override { return 6696585; }
};

class OpenFarmerHouse : public ClearZoneStep {
protected:
    ZoneBlock Block() const override;
    void OnComplete() override;
};

class UnlockFarmerHouse : public BuyOneZoneStep {
protected:
    const ObjectRef& Target() const override { return Config().CarBlock.TargetHouse; }
    std::int32_t ZoneId() const override { return 6122532; }
    void AfterCleanUp() override;
};

class SittingInCar : public GetIntoCarStep {
protected:
    const OpenCarHouse& Block() const override { return Config().CarBlock; }
    void ReportStep() const override;
};

class TutorialNintheenState : public HoldResourceStep {
protected:
    const platform::Handle<TutorialZone>& Zone() const override { return Config().EughtBlock.Zone; }
    HoldResourceQuest* HoldQuest() const override { return Config().EughtBlock.Quest.get(); }
    Corvane::ResourceType Kind() const override { return Corvane::ResourceType::Wheat; }
    std::int32_t Amount() const override { return 50; }
    void OnComplete() override;
};

class ExitCarStep : public LeaveCarStep {
protected:
    const OpenCarHouse& Block() const override { return Config().CarBlock; }
};

class TutorialTwentyStep : public BuyOneZoneStep {
protected:
    const ObjectRef& Target() const override { return Config().EughtBlock.targetShop; }
    std::int32_t ZoneId() const override { return 6419698; }
    void OnComplete() override;
};

class EndGameQuest : public TutorialStateBlock {
public:
    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;
};

} // namespace game
