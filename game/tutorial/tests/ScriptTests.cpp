// The tutorial script played in a small town with the real components: every
// step brought to completion in order by what the player does, with the hints,
// reports and bonuses of each; the replay rules after a restart.

#include "ScriptField.h"

#include "game/character/CharacterControllerSystem.h"
#include "game/economy/DroppedMoney.h"
#include "game/guidance/TutorialArrow.h"

#include "testing/AllocationCounter.h"

#include <functional>

using namespace game;
using namespace game::testing;
using Corvane::ResourceType;

namespace {

// Every test starts with the first run already under way and the first step live, because SetUp
// builds the town. The helpers write to the record and the zones directly, without running a
// frame, so a test must call Run before it looks for the effect on the live step.
struct Script : ScriptField {
    void SetUp() override { StartTown(); }

    // Sets the level straight in the record, without the upgrade panel or a price. The levels are
    // reached through a dereference, so they have to be ensured first.
    void SetWoodUpgrade(std::int32_t level) {
        record().EnsureHelperUpgradeLevels();
        (*record().HelperUpgradeLevels)[Corvane::AttackType::Wood] = level;
    }
    // Makes all the purchases within one frame. Buy does nothing for a name that is not in
    // kTownZones, so a misspelt name shows up only later, as a step that does not complete.
    void BuyAll(std::initializer_list<const char*> names) {
        for (const char* n : names)
            Buy(n);
    }
    bool Paused() const { return character->IsPaused(); }

    // Plays the tutorial up to (not including) the step of class `until`.
    void PlayUntil(const std::string& until);
};

// What the player does to complete each step, and what must hold once it
// completed (the next step live, in the same frame).
struct Move {
    // Compared with StepClass(), so it must be the exact class name, odd spellings included.
    const char* step; // the step live before the move
    std::function<void(Script&)> act;
    std::function<void(Script&)> check; // may be empty
};

// The single list of moves, shared by PlayUntil and the bonus test, in play order. It holds 29
// moves for the 30 steps, because the tenth step is never live at the end of a frame and so has no
// move. Adding, removing or reordering a step in the nodes file means changing this list as well.
const std::vector<Move>& Walk() {
    static const std::vector<Move> moves = {
        {"TutorialFirstState", [](Script& s) { s.ClearArea("FirstArea"); },
         [](Script& s) { EXPECT_TRUE(s.HintOn("BuyArrow")) << "the first house's hint"; }},
        {"TutorialSecondState", [](Script& s) { s.Buy("FirstHouse"); },
         [](Script& s) {
             EXPECT_FALSE(s.HintOn("BuyArrow"));
             EXPECT_TRUE(s.Paused()) << "the helpers are shown with the player paused";
             // The town is built with ShopPanel switched on, so this shows that the script has
             // switched it off by now; the next move expects it back.
             EXPECT_FALSE(s.HintOn("ShopPanel"));
         }},
        {"TutorialThirdState", [](Script& s) { s.container->amountResource = 3; },
         [](Script& s) {
             EXPECT_FALSE(s.Paused());
             // The flag was true when the run began, as the first test checks, and has to be
             // cleared once the helpers have been shown.
             EXPECT_FALSE(s.bootstrap->GameData()->IsTurorialHelper);
             EXPECT_TRUE(s.HintOn("ShopPanel"));
             EXPECT_TRUE(s.HintOn("ContainerArrow"));
         }},
        {"TutorialFourthState", [](Script& s) { s.container->amountResource = 0; },
         [](Script& s) {
             EXPECT_FALSE(s.HintOn("ContainerArrow"));
             EXPECT_FALSE(s.ZoneObject("House3a")->activeSelf()) << "hidden while clearing";
         }},
        {"TutorialFifthState", [](Script& s) { s.ClearArea("ThirdArea"); },
         [](Script& s) { EXPECT_TRUE(s.ZoneObject("House3a")->activeSelf()); }},
        {"TutorialSixthState",
         [](Script& s) {
             s.BuyAll({"House3a", "House3b", "House3c"});
         },
         [](Script& s) { EXPECT_FALSE(s.HintOn("BuyArrow")) << "not switched on at begin"; }},
        {"TutorialUpgradeWoodState", [](Script& s) { s.Buy("WoodCarHouse"); },
         [](Script& s) { EXPECT_FALSE(s.woodExit->interactable); }},
        {"SittingInWoodCar", [](Script& s) { s.woodCar->SetActiveClass(true); },
         [](Script& s) {
             // The leave button stays locked until the player sits in the car, so the car cannot
             // be left before the exit step is live.
             EXPECT_TRUE(s.woodExit->interactable);
             EXPECT_TRUE(s.HintOn("WoodExitHint"));
         }},
        {"ExitWoodCarStep", [](Script& s) { s.woodCar->SetActiveClass(false); },
         [](Script& s) { EXPECT_FALSE(s.HintOn("WoodExitHint")); }},
        {"TutorialSeventhState", [](Script& s) { s.ClearArea("FourthArea"); }, {}},
        {"TutorialEightState",
         [](Script& s) {
             s.BuyAll({"House4a", "House4b", "House4c", "House4d", "House4e"});
         },
         [](Script& s) { EXPECT_FALSE(s.ZoneObject("Bank")->activeSelf()); }},
        // The tenth step completes inside its own begin: the eleventh is live at once.
        {"TutorialNinthState", [](Script& s) { s.ClearArea("FifthArea"); },
         [](Script& s) {
             EXPECT_EQ(s.StepClass(), "TutorialEleventhState");
             EXPECT_TRUE(s.ZoneObject("Bank")->activeSelf());
             EXPECT_TRUE(s.ZoneObject("UpgradeHouse")->activeSelf());
         }},
        {"TutorialEleventhState",
         [](Script& s) {
             // The player is put 1.9 units from the bank's position, not on it, so the step has to
             // complete on nearness alone.
             s.player->transform().SetPosition(s.ZoneObject("Bank")->transform().position() +
                                               platform::Vec3(0.f, 0.f, 1.9f));
         },
         [](Script& s) { s.StepOut(); }},
        {"TutorialTwelthState", [](Script& s) { s.Give(ResourceType::Stone, 50); }, {}},
        {"TutorialThirteenthStep", [](Script& s) { s.Buy("Bank"); }, {}},
        {"TutorialEarnedUpgradeMoney", [](Script& s) { s.Give(ResourceType::Money, 300); }, {}},
        {"TutorialFourteenthStep", [](Script& s) { s.Buy("UpgradeHouse"); },
         [](Script& s) { EXPECT_TRUE(s.HintOn("UpgradeArrow")); }},
        {"TutorialFifteenthStep", [](Script& s) { s.SetWoodUpgrade(1); },
         [](Script& s) {
             EXPECT_FALSE(s.HintOn("UpgradeArrow"));
             EXPECT_TRUE(s.HintOn("CloseArrow"));
         }},
        {"TutorialSixteenthStep", [](Script& s) { s.upgradePanel->SetActive(false); },
         [](Script& s) { EXPECT_FALSE(s.HintOn("CloseArrow")); }},
        {"TutorialSeventeenthState", [](Script& s) { s.ClearArea("SevenArea"); }, {}},
        {"TutorialEighteenthState",
         [](Script& s) {
             s.BuyAll({"House7a", "House7b", "House7c"});
         },
         {}},
        {"TutorialUpgradeStoneState", [](Script& s) { s.Buy("StoneHouse"); }, {}},
        {"OpenFarmerHouse", [](Script& s) { s.ClearArea("FarmerArea"); }, {}},
        {"UnlockFarmerHouse", [](Script& s) { s.Buy("FarmerHouse"); },
         [](Script& s) { EXPECT_FALSE(s.farmerExit->interactable); }},
        {"SittingInCar", [](Script& s) { s.farmerCar->SetActiveClass(true); },
         [](Script& s) { EXPECT_FALSE(s.farmerExit->interactable) << "not until the wheat"; }},
        {"TutorialNintheenState", [](Script& s) { s.Give(ResourceType::Wheat, 50); },
         [](Script& s) {
             // Unlike the wood car, where sitting down is enough, this car keeps its button locked
             // through the whole harvest and frees it only when the wheat step completes.
             EXPECT_TRUE(s.farmerExit->interactable);
             EXPECT_TRUE(s.HintOn("FarmerExitHint"));
         }},
        {"ExitCarStep", [](Script& s) { s.farmerCar->SetActiveClass(false); }, {}},
        {"TutorialTwentyStep", [](Script& s) { s.Buy("Shop"); },
         [](Script& s) { EXPECT_FALSE(s.record().isTutorialFinish); }},
        // The closing quest: the level that the town's last house brings.
        {"EndGameQuest", [](Script& s) { s.Buy("LastHouse"); }, {}},
    };
    return moves;
}

// Skips the moves before the live step, then plays one move per frame until the wanted step is
// live. It can therefore start in the middle of the script, for instance after a restart. The
// wanted step must be the live one or lie ahead: a step already passed is not found again and
// every remaining move is played. A failed assertion here ends only this function, not the calling
// test, so callers that depend on the position check StepClass() themselves.
void Script::PlayUntil(const std::string& until) {
    bool reached = false; // the move of the live step is found: play from there
    for (const Move& m : Walk()) {
        // Tested before each move, so nothing is played when the wanted step is already live.
        if (StepClass() == until) return;
        // Stays true once set; from then on a move that does not fit is an error and no longer
        // something to skip.
        reached = reached || StepClass() == m.step;
        if (!reached) continue;
        // Catches a step that completed too early, too late or out of order, at the first move
        // where script and list disagree.
        ASSERT_EQ(StepClass(), m.step);
        m.act(*this);
        // One frame has to be enough both to complete the step and to begin the next, since the
        // check looks at the state the next step has set up.
        Run(1);
        if (m.check) m.check(*this);
    }
}

// The full expected sequence: 21 numbered reports and the closing one. Several steps send none, so
// 30 steps give 22 entries. Numbered report n stands at index n - 1.
const std::vector<std::string> kReports = {"tutorial_step1_destroy_first_area",
                                           "tutorial_step2_buy_first_houses",
                                           "tutorial_step3_take_resource",
                                           "tutorial_step4_destroy_second_zone",
                                           "tutorial_step5_buy_second_houses",
                                           "tutorial_step6_open_lumberjack_car",
                                           "tutorial_step7_get_in_lumberjack_car",
                                           "tutorial_step8_destroy_third_zone",
                                           "tutorial_step9_buy_third_houses",
                                           "tutorial_step10_stone_farm",
                                           "tutorial_step11_buy_bank",
                                           "tutorial_step12_money_making",
                                           "tutorial_step13_buy_upgrade_house",
                                           "tutorial_step14_feller_upgrade",
                                           "tutorial_step15_destroy_fourth_area",
                                           "tutorial_step16_buy_fourth_houses",
                                           "tutorial_step17_clear_farmer_zone",
                                           "tutorial_step18_upgrade_farmer_house",
                                           "tutorial_step19_get_in_car",
                                           "tutorial_step20_wheat_harvesting",
                                           "tutorial_step21_open_shop",
                                           "tutorial_completed"};

} // namespace

TEST_F(Script, EveryStepIsCompletedInOrderByPlayingAndTheTutorialEndsFinishedAndSaved) {
    EXPECT_EQ(tutorial, nullptr) << "the scene's own tutorial, begun by the quest flow";
    ASSERT_EQ(StepClass(), "TutorialFirstState");
    EXPECT_TRUE(bootstrap->GameData()->IsTurorialHelper);
    PlayUntil("<none>");
    EXPECT_EQ(StepClass(), "<none>");
    EXPECT_TRUE(system->finished());
    EXPECT_TRUE(record().isTutorialFinish);
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(saved.back().isTutorialFinish) << "saved when the last step completed";
    // Comparing the whole list catches a missing, repeated or misplaced report alike.
    EXPECT_EQ(Reports(), kReports);
    EXPECT_EQ(log->CountErrors(), 0u);

    // The new run gets a freshly built scene and system; what tells it that the tutorial is over
    // can only come from the kept record and the preference directory.
    Restart();
    EXPECT_FALSE(system->begun()) << "a finished tutorial is not begun again";
    EXPECT_EQ(StepClass(), "<none>");
}

TEST_F(Script, BonusesComeInTheirOrderAroundTheReportAndArePaidOnce) {
    // The record as each save kept it: the save that first holds a report's id
    // tells whether the bonus of that step was already credited.
    struct Case {
        const char* step;  // the paying step
        int report;        // its report id
        bool bonusFirst;   // the bonus is credited before the report
        std::int32_t wood; // its bonus
        std::int32_t money;
    };
    // The cases share one run and PlayUntil only moves forward, so they must stay in play order.
    const Case cases[] = {{"TutorialSixthState", 5, false, 75, 75},
                          {"TutorialEighteenthState", 16, true, 75, 75},
                          {"OpenFarmerHouse", 17, false, 75, 75},
                          {"TutorialTwentyStep", 21, true, 0, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        PlayUntil(c.step);
        const std::int32_t wood = Count(ResourceType::Wood);
        const std::int32_t money = Count(ResourceType::Money);
        // Saves from this index on belong to the paying step; earlier ones are left out of the
        // search below.
        const std::size_t from = saved.size();
        // Play the paying step alone.
        for (const Move& m : Walk())
            if (m.step == std::string(c.step)) {
                // Only the action is played, without the move's own check, so the counts taken
                // before it compare with those after exactly one step.
                m.act(*this);
                Run(1);
            }
        ASSERT_NE(StepClass(), c.step);
        // The difference has to be the bonus exactly, so the purchases in the move must leave
        // these counts unchanged. For the sixth state that means 75 more wood and 75 more money
        // after three houses.
        EXPECT_EQ(Count(ResourceType::Wood), wood + c.wood);
        EXPECT_EQ(Count(ResourceType::Money), money + c.money);
        const Corvane::PlayerData* atReport = nullptr;
        // Stops at the first save that holds the id. Later saves hold it as well, but by then the
        // bonus is in them whichever order was used.
        for (std::size_t i = from; i < saved.size() && !atReport; ++i)
            for (int id : saved[i].tutorialMessageSend)
                if (id == c.report) atReport = &saved[i];
        ASSERT_NE(atReport, nullptr);
        // Money is compared because all four cases pay some, while the last pays no wood. For
        // report 5 the save must still show the old amount, giving false; for report 21 it must
        // already show 50 more, giving true.
        EXPECT_EQ(CountIn(*atReport, ResourceType::Money) == money + c.money, c.bonusFirst);
    }
}

TEST_F(Script, TheBuyHintHidesWhileThePurchasePanelIsOpen) {
    PlayUntil("TutorialSecondState");
    Run(1);
    ASSERT_TRUE(HintOn("BuyArrow")) << "the first house's hint";
    BuyPanel().SetActive(true);
    Run(1);
    EXPECT_FALSE(HintOn("BuyArrow")) << "not under the open panel";
    BuyPanel().SetActive(false);
    Run(1);
    EXPECT_TRUE(HintOn("BuyArrow")) << "back once the panel closes";
}

TEST_F(Script, ARestartAfterAPayingStepNeverPaysItAgain) {
    PlayUntil("TutorialUpgradeWoodState"); // the second houses' node is complete and paid
    const std::int32_t wood = Count(ResourceType::Wood);
    // Taken before the restart, because Reports() reads the calls of the current world and begins
    // again at none in the next one.
    const std::size_t reports = Reports().size();
    Restart();
    Run(2);
    EXPECT_EQ(StepClass(), "TutorialUpgradeWoodState") << "the next node, from its first step";
    // Index 0 shows that the new run entered the node at its start and not somewhere inside it.
    EXPECT_EQ(system->stepIndex(), 0);
    EXPECT_EQ(Count(ResourceType::Wood), wood);
    EXPECT_EQ(Reports().size(), 0u) << "nothing new reported in the new run";
    // 22 reports less 17 leaves the first five, up to the purchase of the second houses.
    EXPECT_EQ(reports, kReports.size() - 17);
}

// Leaves the game between two purchases of one step. The replay repeats the node's first step,
// which hides and then shows the houses again, and that must not put an already bought zone back
// on sale.
TEST_F(Script, ARestartInsideANodeReplaysItFromItsFirstStepAndNeverReopensABoughtZone) {
    PlayUntil("TutorialSixthState");
    Buy("House3a");
    Buy("House3b");
    Run(1);
    const std::int32_t wood = Count(ResourceType::Wood);
    Restart();
    // The node's first step began the run; its zone already clear, it was done
    // at its first poll (the start-up frame), and the houses came back.
    EXPECT_TRUE(log->Contains("Tutorial step TutorialFifthState begins"));
    EXPECT_TRUE(log->Contains("Tutorial step TutorialFifthState completed"));
    ASSERT_EQ(StepClass(), "TutorialSixthState");
    for (const char* bought : {"House3a", "House3b"}) {
        SCOPED_TRACE(bought);
        EXPECT_FALSE(ZoneObject(bought)->activeInHierarchy()) << "a bought zone stays bought";
        // The building belonging to a zone is found by the zone's name plus "House", so House3a
        // gives "House3aHouse".
        EXPECT_TRUE(engine().scene().Find(std::string(bought) + "House")->activeSelf());
    }
    EXPECT_TRUE(ZoneObject("House3c")->activeInHierarchy());
    Run(4);
    // FirstHouse, House3a and House3b are bought at this point; House3c is the fourth.
    EXPECT_EQ(StepClass(), "TutorialSixthState") << "three of four bought";
    Buy("House3c");
    Run(1);
    EXPECT_EQ(StepClass(), "TutorialUpgradeWoodState");
    // The amount was noted before the restart, so a bonus paid by the replay as well would show
    // here as 150.
    EXPECT_EQ(Count(ResourceType::Wood), wood + 75) << "the bonus, once";
    EXPECT_EQ(Reports(), (std::vector<std::string>{"tutorial_step5_buy_second_houses"}))
        << "the cleared zone was reported in the first run only";
}

TEST_F(Script, AReplayedNodeCompletesEveryStepWhoseConditionHoldsAtItsFirstPoll) {
    PlayUntil("TutorialEarnedUpgradeMoney"); // in the node of the bank and its money
    Restart();
    // The node's first step began the run; the bank bought already, it was done at
    // its first poll (the start-up frame).
    EXPECT_TRUE(log->Contains("Tutorial step TutorialThirteenthStep begins"));
    EXPECT_TRUE(log->Contains("Tutorial step TutorialThirteenthStep completed"));
    EXPECT_EQ(StepClass(), "TutorialEarnedUpgradeMoney");
    EXPECT_TRUE(Reports().empty()) << "every replayed report was sent in the first run";
}

// The fault it guards: the bank and the upgrade were one node, so a restart at
// the upgrade asked again to hold 50 stone and 300 money, which the bank and the
// upgrade house had taken.
// The fault it guards: restoring a completed node ran its steps' whole begins,
// so a start late in the tutorial completed a step again and paused the player.
TEST_F(Script, ARestartRestoresCompletedNodesWithoutBeginningTheirSteps) {
    PlayUntil("TutorialSeventeenthState");
    Restart();
    EXPECT_EQ(StepClass(), "TutorialSeventeenthState");
    for (const auto& line : log->lines()) {
        const bool stepLine = line.text.rfind("Tutorial step ", 0) == 0;
        EXPECT_TRUE(!stepLine || line.text.find("TutorialSeventeenthState") != std::string::npos)
            << "only the live step begins: " << line.text;
    }
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(log->CountErrors(), 0u);
}

TEST_F(Script, ARestartAfterTheBankNeverAsksAgainForWhatWasSpent) {
    PlayUntil("TutorialFourteenthStep");
    Restart();
    EXPECT_EQ(StepClass(), "TutorialFourteenthStep") << "its own node begins with it";
    StepOut();
    Run(2);
    EXPECT_EQ(StepClass(), "TutorialFourteenthStep") << "the upgrade house is not bought yet";
    EXPECT_FALSE(HintOn("BuyArrow")) << "the buy hint shows only near the zone";
    player->transform().SetPosition(ZoneObject("UpgradeHouse")->transform().position() +
                                    platform::Vec3(1.5f, 0.f, 0.f));
    Run(1);
    EXPECT_TRUE(HintOn("BuyArrow"));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Script, TheWoodUpgradeStepAcceptsEveryLevelFromOneUp) {
    struct Case {
        std::int32_t level;
        bool completes;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE(c.level);
        PlayUntil("TutorialFifteenthStep");
        SetWoodUpgrade(c.level);
        Run(1);
        EXPECT_EQ(StepClass() != "TutorialFifteenthStep", c.completes);
        SetWoodUpgrade(0);
    }
}

// Checks that the upgrade step asks for at least level 1 and not for exactly 1; with an exact
// test, a record at level 2 would hold the replay there for good.
TEST_F(Script, AReplayAfterASecondUpgradeStillPassesTheUpgradeStep) {
    PlayUntil("TutorialSixteenthStep");
    SetWoodUpgrade(2); // upgraded once more before the panel was closed
    Restart();
    player->transform().SetPosition(ZoneObject("Bank")->transform().position());
    // Walking to the shop is all the replay asks: every later step of the node
    // already holds, one a frame, up to the panel that is open again.
    Run(6);
    // The replay stops here because the rebuilt town has the upgrade panel switched on, and this
    // step waits for it to be closed.
    EXPECT_EQ(StepClass(), "TutorialSixteenthStep");
    EXPECT_TRUE(HintOn("CloseArrow"));
}

TEST_F(Script, TheMoneyStepFollowsDroppedMoneyAndLooksAgainEveryFrameWhileThereIsNone) {
    PlayUntil("TutorialEarnedUpgradeMoney");
    TutorialArrow& guide = *arrow;
    platform::Vec3 point;
    Run(10);
    EXPECT_FALSE(guide.shown()) << "no money dropped: the arrow is hidden";
    EXPECT_FALSE(guide.HasTarget(point));

    // The object is created, placed and given its component inside one load, so the money is
    // complete and in position when the load ends.
    const auto drop = [&](const char* name, platform::Vec3 at) -> platform::SceneObject& {
        platform::Scene& scene = engine().scene();
        scene.BeginLoad();
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<DroppedMoney>();
        scene.EndLoad();
        return o;
    };
    platform::SceneObject& first = drop("Money1", {5.f, 0.f, 5.f});
    Run(1);
    EXPECT_TRUE(guide.shown());
    EXPECT_EQ(guide.target.get(), &first) << "found in the next poll";

    // As far from the origin as the first drop, on the other side. The arrow must not change over
    // just because more money appears.
    platform::SceneObject& second = drop("Money2", {-5.f, 0.f, 5.f});
    Run(2);
    EXPECT_EQ(guide.target.get(), &first) << "kept while it lies there";
    first.SetActive(false); // picked up: back to its pool
    // One frame has to be enough to notice that the target is inactive and to find the other drop.
    Run(1);
    EXPECT_EQ(guide.target.get(), &second);
    second.SetActive(false);
    Run(1);
    EXPECT_FALSE(guide.shown());
    // Switching the drops off adds nothing to the player's money, so the step still waits; the
    // amount given next is what completes it.
    EXPECT_EQ(StepClass(), "TutorialEarnedUpgradeMoney");
    Give(ResourceType::Money, 300);
    Run(1);
    EXPECT_EQ(StepClass(), "TutorialFourteenthStep");
}

// Calls OnUpdate on the live step directly instead of running frames, so that allocations made by
// the rest of the engine do not enter the count. The steps must stay in play order, as one run
// serves them all.
TEST_F(Script, AWaitingStepsPollAllocatesNothing) {
    // One step of each kind of wait, in play order; the money step with no
    // money on the ground searches the scene in every poll.
    for (const char* step :
         {"TutorialSecondState", "TutorialThirdState", "TutorialFifthState", "TutorialSixthState",
          "TutorialUpgradeWoodState", "SittingInWoodCar", "TutorialEleventhState",
          "TutorialTwelthState", "TutorialEarnedUpgradeMoney", "TutorialFifteenthStep",
          "TutorialSixteenthStep"}) {
        SCOPED_TRACE(step);
        PlayUntil(step);
        // PlayUntil can return early after a failure, and the measurement would then be taken on
        // another step.
        ASSERT_EQ(StepClass(), step);
        Snippets::Tutorial::TutorialStep& live = *system->liveStep();
        live.OnUpdate(); // a first poll may size what later polls reuse
        // Nothing but the polls may stand between the two readings, since the counter would
        // include any other allocation made here.
        const std::uint64_t before = bench::AllocationCount();
        for (int i = 0; i < 50; ++i)
            live.OnUpdate();
        EXPECT_EQ(bench::AllocationCount(), before);
        // A step that completed during the polls would not have measured waiting, so the position
        // is confirmed once more.
        ASSERT_EQ(StepClass(), step) << "still waiting";
    }
}
