// What each quest kind answers: its title, progress line, bar and completion,
// read from the live counters and the player record.

#include "QuestField.h"

#include "game/quests/DestroyResourceQuest.h"
#include "game/quests/HoldResourceQuest.h"
#include "game/quests/OpenAllHouseQuest.h"
#include "game/quests/OpenNewBuilding.h"

#include "testing/AllocationCounter.h"

#include <memory>

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

// Checks the quest kinds one by one, without the quest flow handing them out. The fixture starts
// the field before each test, because the quests read its engine, its counters and its player
// record. A test sets up a quest, changes a resource, a counter or the record, and asks the same
// quest again. No frame is run between a change and the question, so each answer has to come from
// the state at that moment.
struct Kinds : QuestField {
    void SetUp() override { StartQuests(); }
    // Hands back a quest that already has its engine, ready for its own set-up. OpenNewBuilding
    // takes the engine in InitializeQuest instead, so its tests don't go through here.
    template <class Q> Q Bound() {
        Q quest;
        quest.Bind(engine());
        return quest;
    }
};

TEST_F(Kinds, ADestroyQuestCountsTheBrokenEntriesOfItsList) {
    TutorialZone::Resources list;
    for (int i = 0; i < 4; ++i)
        list.push_back(Resource("Tree" + std::to_string(i), Vec3(5.f * i, 0.f, 8.f)));
    auto quest = Bound<DestroyResourceQuest>();
    quest.questSprite = "icon-axe";
    quest.InitializeQuest(list);
    EXPECT_EQ(quest.GetMessage(), "Clear zone");
    EXPECT_EQ(quest.GetImage(), "icon-axe");
    EXPECT_EQ(quest.GetDescriptionProgress(), "Clear zone. 0/4 resource destroyed");

    // An entry from the middle goes first, so the count can't depend on breaking in list order.
    // The destroyed object leaves its handle in the list, which keeps the total at 4: 1/4 gives a
    // bar of 0.25.
    Break(list[2]);
    EXPECT_EQ(quest.GetDescriptionProgress(), "Clear zone. 1/4 resource destroyed");
    EXPECT_FLOAT_EQ(quest.GetCurrentProgress(), 0.25f);
    EXPECT_FALSE(quest.IsQuestCompleted());

    for (int i : {0, 1, 3})
        Break(list[i]);
    EXPECT_TRUE(quest.IsQuestCompleted());
    EXPECT_EQ(quest.GetDescriptionProgress(), "Clear zone. 4/4 resource destroyed");
    EXPECT_FLOAT_EQ(quest.GetCurrentProgress(), 1.f);
}

// With no entries the bar must be exactly 1, although the line reads 0/0, so the fraction can't
// come from a plain division.
TEST_F(Kinds, ADestroyQuestOverAnEmptyListIsCompleteAtOnceWithAFullBar) {
    auto quest = Bound<DestroyResourceQuest>();
    quest.InitializeQuest({});
    EXPECT_TRUE(quest.IsQuestCompleted());
    EXPECT_FLOAT_EQ(quest.GetCurrentProgress(), 1.f);
    EXPECT_EQ(quest.GetDescriptionProgress(), "Clear zone. 0/0 resource destroyed");
}

// One row per kind of held resource. The factory is a plain function pointer, so a table of
// constants can make a different quest class in each row.
struct HeldCase {
    const char* name;
    std::unique_ptr<HoldResourceQuest> (*make)();
    ResourceType kind;
    const char* at120;
};

template <class Q> std::unique_ptr<HoldResourceQuest> Make() {
    return std::make_unique<Q>();
}

TEST_F(Kinds, TheHoldingQuestsCompareTheCounterHeldNowWithTheirNeed) {
    const HeldCase cases[] = {
        {"money", Make<MoneyResourceQuest>, ResourceType::Money, "Get money. 120/300 earned"},
        {"stone", Make<StoneResourceQuest>, ResourceType::Stone, "Mine stone. 120/300 mined"},
        {"wheat", Make<WheatResourceQuest>, ResourceType::Wheat, "Get wheat. 120/300 harvested"},
    };
    // Each kind goes 0, 120, 100, 300 and back to 0, against a need of 300.
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<HoldResourceQuest> quest = c.make();
        quest->Bind(engine());
        quest->InitializeQuest(300);
        Give(c.kind, 120);
        EXPECT_EQ(quest->GetMessage(), "Clear zone");
        EXPECT_EQ(quest->GetDescriptionProgress(), c.at120);
        EXPECT_FLOAT_EQ(quest->GetCurrentProgress(), 0.f);
        EXPECT_FALSE(quest->IsQuestCompleted());

        counters->ReduceMoney(c.kind, 20); // spending moves the shown number down
        // The spaces around the number make it match as a whole, and leave out the wording that
        // differs between kinds.
        EXPECT_NE(quest->GetDescriptionProgress().find(" 100/300 "), std::string::npos);
        Give(c.kind, 200);
        EXPECT_TRUE(quest->IsQuestCompleted()) << "300 held, by whatever means";
        EXPECT_FLOAT_EQ(quest->GetCurrentProgress(), 0.f) << "the bar stays empty";
        counters->ReduceMoney(c.kind, 300);
    }
}

// Here the house count in the text is the player's level: level 3 of needHouse 10 gives "3/10" and
// a bar of 0.3. Levels 10 and 12 cover both reaching the need and passing it.
TEST_F(Kinds, TheCityQuestFollowsThePlayerLevel) {
    auto quest = Bound<OpenAllHouseQuest>();
    quest.needHouse = 10;
    quest.sprite = "icon-city";
    record().level = 3;
    EXPECT_EQ(quest.GetMessage(), "Complete construction of city");
    EXPECT_EQ(quest.GetImage(), "icon-city");
    EXPECT_EQ(quest.GetDescriptionProgress(), "Complete construction of city. 3/10 Houses built");
    EXPECT_FLOAT_EQ(quest.GetCurrentProgress(), 0.3f);
    EXPECT_FALSE(quest.IsQuestCompleted());
    for (const int level : {10, 12}) {
        record().level = level;
        EXPECT_TRUE(quest.IsQuestCompleted()) << level;
    }
}

// The target is fixed at set-up as purchases so far plus the need: 5 + 3 = 8. Seven purchases are
// one short, the eighth completes it and a ninth leaves it complete.
TEST_F(Kinds, TheBuildingQuestCountsFromThePurchasesMadeBeforeItsSetUp) {
    for (int id = 1; id <= 5; ++id)
        record().BuyPlayerSaveId->push_back(id);
    OpenNewBuilding quest;
    quest.InitializeQuest(engine(), 3);
    EXPECT_EQ(quest.needHouse, 3);
    EXPECT_EQ(quest.currentAmountBuild, 8);
    EXPECT_EQ(quest.GetDescriptionProgress(), "Expand your city. 5/8 built house");
    EXPECT_FLOAT_EQ(quest.GetCurrentProgress(), 5.f / 8.f);
    record().BuyPlayerSaveId->insert(record().BuyPlayerSaveId->end(), {6, 7});
    EXPECT_FALSE(quest.IsQuestCompleted());
    record().BuyPlayerSaveId->push_back(8);
    EXPECT_TRUE(quest.IsQuestCompleted());
    record().BuyPlayerSaveId->push_back(9);
    EXPECT_TRUE(quest.IsQuestCompleted()) << "passed is done too";
    quest.QuestCompleted();
}

// The fault it guards: set up again after a restart with 3 of its step's 4
// zones bought, the quest asked for 6 and held the next queued quest back.
TEST_F(Kinds, TheBuildingQuestNeverAsksForMoreThanItsStepCounts) {
    // The expected target is bought + need, capped at stepCount unless that is 0. For 3 bought,
    // need 3 and count 4, the sum 6 is cut to 4.
    struct Case {
        int bought, need, stepCount, target;
    };
    // clang-format off
    const Case cases[] = {
        {0, 3, 4, 3},   // a first set-up: K more
        {1, 3, 4, 4},   // K more reaches the step's count exactly
        {3, 3, 4, 4},   // a restart late in the step: capped at N
        {5, 3, 4, 4},   // more bought than the step asks: done at once
        {5, 3, 0, 8},   // no step count: K more
    };
    // clang-format on
    for (const Case& c : cases) {
        // The record outlives each case, so the purchases of the one before must go or they would
        // raise the count.
        record().BuyPlayerSaveId->clear();
        for (int id = 1; id <= c.bought; ++id)
            record().BuyPlayerSaveId->push_back(id);
        OpenNewBuilding quest;
        quest.InitializeQuest(engine(), c.need, c.stepCount);
        EXPECT_EQ(quest.currentAmountBuild, c.target) << c.bought << " bought, N " << c.stepCount;
        // Only the row with 5 bought and target 4 is complete from the start; without a step count
        // the same 5 fall short of 8.
        EXPECT_EQ(quest.IsQuestCompleted(), c.bought >= c.target) << c.bought << " bought";
        quest.QuestCompleted();
    }
}

TEST_F(Kinds, AskingForAnUnchangedProgressLineAllocatesNothing) {
    auto quest = Bound<MoneyResourceQuest>();
    // The large need makes a line of 32 characters, longer than common string classes store
    // without the heap, so rebuilding it would show up in the count.
    quest.InitializeQuest(1000000);
    Give(ResourceType::Money, 123456);
    // This first call builds the text before counting starts. Keeping a reference lets the loop
    // check that the very same string object comes back.
    const std::string& first = quest.GetDescriptionProgress();
    // The result is gathered in a flag and checked after the count is read, which keeps test
    // macros out of the measured loop.
    bool same = true;
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 100; ++i)
        same = same && &quest.GetDescriptionProgress() == &first;
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_TRUE(same);
    EXPECT_EQ(first, "Get money. 123456/1000000 earned");
}

} // namespace
