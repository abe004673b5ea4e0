// The resource counters of the player record and their widgets.

#include "Gathering.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;
using Corvane::ResourceConfiguration;
using Corvane::ResourceType;
using platform::Vec3;

namespace {

enum { kWood, kMoney, kStone, kWheat };

TEST_F(Gathering, AFreshRecordGetsFourCountersAtZeroAndNoWidgetShows) {
    StartGame();
    ASSERT_TRUE(record->ResourceConfigurations);
    EXPECT_EQ(*record->ResourceConfigurations,
              (std::vector<ResourceConfiguration>{{ResourceType::Wood, 0},
                                                  {ResourceType::Money, 0},
                                                  {ResourceType::Stone, 0},
                                                  {ResourceType::Wheat, 0}}));
    for (const Widget& w : widgets)
        EXPECT_FALSE(w.block->activeSelf()) << w.block->name();
    EXPECT_EQ(world.engine->scene().FindComponent<ResourceController>(), counters);
    EXPECT_EQ(bootstrap->GameData()->ResourceController.get(), counters);
    EXPECT_EQ(bootstrap->GameData()->IconManager.get(), icons);
    EXPECT_EQ(bootstrap->GameData()->ResourceSpawner.get(), spawner);
    EXPECT_EQ(bootstrap->GameData()->ResourceUISpawner.get(), labels);
    EXPECT_EQ(bootstrap->GameData()->EffectSpawner.get(), effects);
    EXPECT_EQ(bootstrap->GameData()->SpawnUIDamage.get(), numbers);
}

TEST_F(Gathering, AStoredRecordKeepsItsCountersAndShowsTheNonZeroOnes) {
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
    counters->ReduceMoney(ResourceType::Wood, 7);
    EXPECT_EQ(Count(ResourceType::Wood), -7);
    EXPECT_TRUE(widgets[kWood].block->activeSelf());
    EXPECT_EQ(widgets[kWood].text->text, "-7");
    EXPECT_EQ(saves, 1) << "spending does not save";
}

TEST_F(Gathering, ResourceCheckComparesWithTheBalance) {
    StartGame();
    counters->AddNewResource(ResourceType::Stone, 10);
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
    counters->ReduceMoney(ResourceType::Wheat, 1);
    EXPECT_FALSE(counters->ResourceCheck(ResourceType::Wheat, 0)) << "a negative counter";
}

TEST_F(Gathering, CreditsWithinAShakeStartNoOtherShake) {
    StartGame();
    platform::Transform& icon = widgets[kWood].icon->transform();
    counters->AddNewResource(ResourceType::Wood, 1);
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
    world.Run(0.2f);
    EXPECT_EQ(icon.localScale(), Vec3(1.f));
    EXPECT_EQ(Count(ResourceType::Wood), 3);
    EXPECT_EQ(saves, 3);

    // Later credits shake again; another kind shakes on its own.
    counters->AddNewResource(ResourceType::Wood, 1);
    counters->AddNewResource(ResourceType::Money, 1);
    EXPECT_EQ(counters->shakedResources,
              (std::vector<ResourceType>{ResourceType::Wood, ResourceType::Money}));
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
    EXPECT_EQ(saves, 4);
    for (const Widget& w : widgets)
        EXPECT_EQ(w.text->text, "100");
}

} // namespace
