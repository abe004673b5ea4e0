// The resource counters of the player record and their widgets.

#include "Gathering.h"

#include <gtest/gtest.h>

#include <limits>

using namespace game;
using namespace game::testing;
using Corvane::ResourceConfiguration;
using Corvane::ResourceType;
using platform::Vec3;

namespace {

// Indices into widgets. They also match the order of the counters the game creates in a fresh
// record, but not that of a stored record, which keeps its own order.
enum { kWood, kMoney, kStone, kWheat };

TEST_F(Gathering, AFreshRecordGetsFourCountersAtZeroAndNoWidgetShows) {
    StartGame();
    ASSERT_TRUE(record->ResourceConfigurations);
    // Kinds and order both matter: the bounds test below reaches the wood counter through kWood as
    // an index into this list.
    EXPECT_EQ(*record->ResourceConfigurations,
              (std::vector<ResourceConfiguration>{{ResourceType::Wood, 0},
                                                  {ResourceType::Money, 0},
                                                  {ResourceType::Stone, 0},
                                                  {ResourceType::Wheat, 0}}));
    for (const Widget& w : widgets)
        EXPECT_FALSE(w.block->activeSelf()) << w.block->name();
    EXPECT_EQ(world.engine->scene().FindComponent<ResourceController>(), counters);
    // The handles in GameData have to lead to the very components of the scene, since other code
    // finds these systems through it.
    EXPECT_EQ(bootstrap->GameData()->ResourceController.get(), counters);
    EXPECT_EQ(bootstrap->GameData()->IconManager.get(), icons);
    EXPECT_EQ(bootstrap->GameData()->ResourceSpawner.get(), spawner);
    EXPECT_EQ(bootstrap->GameData()->ResourceUISpawner.get(), labels);
    EXPECT_EQ(bootstrap->GameData()->EffectSpawner.get(), effects);
    EXPECT_EQ(bootstrap->GameData()->SpawnUIDamage.get(), numbers);
}

TEST_F(Gathering, AStoredRecordKeepsItsCountersAndShowsTheNonZeroOnes) {
    // Put in place before StartGame, so that the start finds counters and does not create the four
    // default ones. The size of 2 afterwards shows that missing kinds are not filled in.
    record->ResourceConfigurations =
        std::vector<ResourceConfiguration>{{ResourceType::Stone, 12}, {ResourceType::Wood, 0}};
    StartGame();
    EXPECT_EQ(record->ResourceConfigurations->size(), 2u);
    EXPECT_TRUE(widgets[kStone].block->activeSelf());
    EXPECT_EQ(widgets[kStone].text->text, "12");
    EXPECT_EQ(widgets[kStone].icon->picture, "") << "no icon configured for stone";
    EXPECT_FALSE(widgets[kWood].block->activeSelf());
    EXPECT_TRUE(widgets[kMoney].block->activeSelf()) << "no counter: left as the scene had it";

    // A kind missing from the record: nothing changes, a credit still saves.
    EXPECT_EQ(Count(ResourceType::Money), 0);
    // Without a counter even a request for 0 is refused, although the count reads as 0. A counter
    // that exists and stands at 0 passes the same request, as wheat does in the balance test.
    EXPECT_FALSE(counters->ResourceCheck(ResourceType::Money, 0));
    counters->AddNewResource(ResourceType::Money, 5);
    counters->ReduceMoney(ResourceType::Money, 5);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(record->ResourceConfigurations->size(), 2u);
}

TEST_F(Gathering, ACreditShowsTheWidgetWithItsIconAndSavesSpendingDoesNotSave) {
    StartGame();
    counters->AddNewResource(ResourceType::Wood, 25);
    EXPECT_EQ(Count(ResourceType::Wood), 25);
    EXPECT_TRUE(widgets[kWood].block->activeSelf());
    EXPECT_EQ(widgets[kWood].text->text, "25");
    EXPECT_EQ(widgets[kWood].icon->picture, "icon-wood") << "the first icon line of the kind";
    EXPECT_EQ(saves, 1);

    counters->ReduceMoney(ResourceType::Wood, 25);
    EXPECT_FALSE(widgets[kWood].block->activeSelf()) << "back at zero: hidden";
    // Spending has no floor: 0 - 7 leaves -7. The widget hides at exactly zero only, so a negative
    // balance is shown again.
    counters->ReduceMoney(ResourceType::Wood, 7);
    EXPECT_EQ(Count(ResourceType::Wood), -7);
    EXPECT_TRUE(widgets[kWood].block->activeSelf());
    EXPECT_EQ(widgets[kWood].text->text, "-7");
    EXPECT_EQ(saves, 1) << "spending does not save";
}

TEST_F(Gathering, EveryCreditIsAnnouncedAfterItsSaveAndSpendingIsNot) {
    StartGame();
    std::vector<std::pair<ResourceType, std::int32_t>> credits;
    // -1 cannot be a number of saves, so the check below also fails when the listener was not
    // called at all.
    int savesSeen = -1;
    counters->OnResourceAdded.Subscribe([&](ResourceType type, std::int32_t value) {
        credits.emplace_back(type, value);
        savesSeen = saves;
    });
    counters->AddNewResource(ResourceType::Money, 3);
    // saves was read inside the listener: 1 means that the save had happened by then, 0 would mean
    // that the event came first.
    EXPECT_EQ(savesSeen, 1) << "listeners see the credit saved";
    counters->AddNewResource(ResourceType::Stone, 1);
    counters->ReduceMoney(ResourceType::Money, 3);
    EXPECT_EQ(credits, (std::vector<std::pair<ResourceType, std::int32_t>>{
                           {ResourceType::Money, 3}, {ResourceType::Stone, 1}}));
}

TEST_F(Gathering, CountersStopAtThe32BitBoundsInsteadOfWrappingRound) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    enum Change { Credit, Spend };
    // Each case names a start, a change and the bounded result. 0 - kMin would be 2147483648, one
    // too many, and stops at kMax, while -1 - kMin is exactly kMax and needs no bound. Spending
    // kMin cannot be done by crediting its negation, because that value does not fit into 32 bits.
    // Negative values turn a credit into a loss and a spend into a gain, so both bounds are tried
    // from both operations.
    const struct {
        std::int32_t start;
        Change change;
        std::int32_t value;
        std::int32_t expected;
    } cases[] = {
        {kMax, Credit, 1, kMax},   {kMax - 5, Credit, kMax, kMax}, {kMax, Credit, -1, kMax - 1},
        {kMin, Credit, -1, kMin},  {kMin + 1, Credit, kMin, kMin}, {kMin, Spend, 1, kMin},
        {kMin, Spend, kMax, kMin}, {0, Spend, kMin, kMax},         {-1, Spend, kMin, kMax},
        {kMax, Spend, -1, kMax},   {kMin, Spend, -1, kMin + 1},    {100, Credit, kMin, kMin + 100},
    };
    StartGame();
    // The start value is written straight into the record, which makes the cases independent of
    // each other.
    for (const auto& c : cases) {
        (*record->ResourceConfigurations)[kWood].AmountResource = c.start;
        if (c.change == Credit)
            counters->AddNewResource(ResourceType::Wood, c.value);
        else
            counters->ReduceMoney(ResourceType::Wood, c.value);
        EXPECT_EQ(Count(ResourceType::Wood), c.expected)
            << c.start << (c.change == Credit ? " + " : " - ") << c.value;
    }
    // What is shown is what is counted.
    (*record->ResourceConfigurations)[kWood].AmountResource = kMax;
    counters->AddNewResource(ResourceType::Wood, 1);
    EXPECT_EQ(widgets[kWood].text->text, "2147483647");
}

TEST_F(Gathering, ResourceCheckComparesWithTheBalance) {
    StartGame();
    counters->AddNewResource(ResourceType::Stone, 10);
    // The rule is balance >= value: with 10 in stone, 10 passes and 11 fails. A negative request
    // such as -3 passes against any balance that is not lower still.
    const struct {
        ResourceType type;
        std::int32_t value;
        bool expected;
    } cases[] = {{ResourceType::Stone, 0, true},   {ResourceType::Stone, 10, true},
                 {ResourceType::Stone, 11, false}, {ResourceType::Wheat, 0, true},
                 {ResourceType::Wheat, 1, false},  {ResourceType::Stone, -3, true}};
    for (const auto& c : cases)
        EXPECT_EQ(counters->ResourceCheck(c.type, c.value), c.expected)
            << Corvane::ToString(c.type) << " " << c.value;
    // 0 - 1 = -1, which is below even a request for 0.
    counters->ReduceMoney(ResourceType::Wheat, 1);
    EXPECT_FALSE(counters->ResourceCheck(ResourceType::Wheat, 0)) << "a negative counter";
}

TEST_F(Gathering, CreditsWithinAShakeStartNoOtherShake) {
    StartGame();
    platform::Transform& icon = widgets[kWood].icon->transform();
    counters->AddNewResource(ResourceType::Wood, 1);
    // shakedResources lists the kinds whose icon is shaking now. A credit for a kind already in
    // the list changes the count but starts no shake.
    EXPECT_EQ(counters->shakedResources, std::vector<ResourceType>{ResourceType::Wood});
    world.Run(0.1f);
    counters->AddNewResource(ResourceType::Wood, 1);
    world.Run(0.1f);
    counters->AddNewResource(ResourceType::Wood, 1);
    EXPECT_EQ(counters->shakedResources.size(), 1u);
    // One shake only: it ends 0.3 s after the first credit and nothing follows.
    world.Run(0.12f);
    EXPECT_EQ(icon.localScale(), Vec3(1.f));
    EXPECT_TRUE(counters->shakedResources.empty());
    // At 0.52 s a second shake queued behind the first would still be moving the icon.
    world.Run(0.2f);
    EXPECT_EQ(icon.localScale(), Vec3(1.f));
    EXPECT_EQ(Count(ResourceType::Wood), 3);
    EXPECT_EQ(saves, 3);

    // Later credits shake again; another kind shakes on its own.
    counters->AddNewResource(ResourceType::Wood, 1);
    counters->AddNewResource(ResourceType::Money, 1);
    EXPECT_EQ(counters->shakedResources,
              (std::vector<ResourceType>{ResourceType::Wood, ResourceType::Money}));
    // Looked at in the middle of the 0.3 s, while both icons are away from their resting scale.
    world.Run(0.1f);
    EXPECT_NE(icon.localScale(), Vec3(1.f));
    EXPECT_NE(widgets[kMoney].icon->transform().localScale(), Vec3(1.f));
}

TEST_F(Gathering, HackAddsAHundredOfEveryKindAndSavesEachTime) {
    StartGame();
    counters->Hack();
    for (auto type :
         {ResourceType::Wood, ResourceType::Money, ResourceType::Stone, ResourceType::Wheat})
        EXPECT_EQ(Count(type), 100);
    // Four credits of 100, one for each kind, and each is saved on its own.
    EXPECT_EQ(saves, 4);
    for (const Widget& w : widgets)
        EXPECT_EQ(w.text->text, "100");
}

} // namespace
