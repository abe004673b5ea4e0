// Paying for a zone: what the one save holds, what is charged and sent, and
// that a zone is never bought twice.

#include "BuyZoneWorld.h"

#include <algorithm>
#include <limits>

using namespace game;
using namespace game::testing;

namespace {

// Walks a player through buying zones: resources are given, the zone's ring is filled by standing
// in it, the panel opens, and its button, or a direct TryToBuyZone or BuyHack, makes the purchase.
// SetUp lays out three zones and starts the world with them: one with a price and an event, one
// free, one upgrade. The tests then compare the counters, the stored records in saved, the live
// record and the calls made to the SDK since a noted count. Clearing saved and noting that count
// after the setup steps leaves the purchase's own effects in view.
constexpr std::int32_t kHouseId = 4772088;

struct Purchase : BuyZoneWorld {
    // The zones must be described before Start builds them, and zones follows this order: 0 the
    // house, 1 the free zone, 2 the upgrade. The third value sets the kind: buying a 1 raises the
    // level, buying a 2 does not.
    void SetUp() override {
        specs = {{"House",
                  kHouseId,
                  1,
                  {{ResourceType::Wood, 10}, {ResourceType::Stone, 3}},
                  "buy_house"},
                 {"Free", 77, 1, {}, ""},
                 {"Upgrade", 88, 2, {{ResourceType::Wood, 4}}, ""}};
        Start();
    }
    Zone& house() { return zones[0]; }
};

// The price leaves 12 - 10 = 2 wood and 5 - 3 = 2 stone. The saved copy must already show this
// along with the id and level 2; a save made before the charge would let a reload keep both the
// zone and the resources.
TEST_F(Purchase, ThePriceIsTakenBeforeTheOneSaveThatRecordsTheZone) {
    Give(ResourceType::Wood, 12);
    Give(ResourceType::Stone, 5);
    FillRing(house());
    ASSERT_TRUE(PanelOpen());
    ASSERT_TRUE(panel.button->interactable);
    saved.clear();
    const std::uint64_t before = sdk().callCount();

    ASSERT_TRUE(panel.button->Click().clicked());

    ASSERT_EQ(saved.size(), 1u) << "one save for the purchase";
    const Corvane::PlayerData& stored = saved[0];
    EXPECT_EQ(*stored.BuyPlayerSaveId, std::vector<std::int32_t>{kHouseId});
    EXPECT_EQ(CountIn(stored, ResourceType::Wood), 2) << "the stored record has paid";
    EXPECT_EQ(CountIn(stored, ResourceType::Stone), 2);
    EXPECT_EQ(stored.level, 2);
    EXPECT_EQ(record(), stored) << "nothing changed after the save";

    EXPECT_TRUE(house().house->activeSelf());
    EXPECT_FALSE(house().controller->object().activeSelf());
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Calls(before),
              (std::vector<std::string>{"customEvent buy_house", "progressionComplete 1",
                                        "progressionStart 2"}));
}

// The wood suffices and one stone of three is missing, so charging line by line while checking
// would already have taken the 10 wood; the whole price has to be checked first.
TEST_F(Purchase, APriceNotHeldBuysNothingEvenWhenTheButtonIsPressedAnyway) {
    Give(ResourceType::Wood, 10);
    Give(ResourceType::Stone, 2);
    FillRing(house());
    ASSERT_TRUE(PanelOpen());
    EXPECT_FALSE(panel.button->interactable);
    saved.clear();
    const std::uint64_t before = sdk().callCount();

    house().controller->TryToBuyZone(); // as a stale button would

    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(Count(ResourceType::Wood), 10);
    EXPECT_TRUE(bought().empty());
    EXPECT_EQ(record().level, 1);
    EXPECT_FALSE(house().house->activeSelf());
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(sdk().callCount(), before);
}

// A price naming one resource on several lines charges every line: the player
// must hold their sum (in 64 bits: a sum past the counter's top is never held),
// and a counter never goes below zero.
TEST_F(Purchase, APriceListingOneResourceTwiceAsksForTheSum) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::vector<BlockPriceConfiguration> price;
        std::int32_t held; // of the first line's resource
        bool buys;
    };
    // Nine wood covers 6 and 4 taken singly but not their sum, 10. In the third case the wood is
    // enough and the stone is missing. In 32 bits kTop + 2 would wrap to a negative number and
    // look affordable; the last sum is kTop - 1, which is held.
    const Case cases[] = {
        {{{ResourceType::Wood, 6}, {ResourceType::Wood, 4}}, 9, false},
        {{{ResourceType::Wood, 6}, {ResourceType::Wood, 4}}, 10, true},
        {{{ResourceType::Wood, 6}, {ResourceType::Stone, 1}, {ResourceType::Wood, 4}}, 13, false},
        {{{ResourceType::Money, kTop}, {ResourceType::Money, 2}}, kTop, false},
        {{{ResourceType::Money, kTop}, {ResourceType::Money, -1}}, kTop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.held));
        // SetUp has already started a world, and each case needs its own: with the old record
        // kept, zone 31 would still count as bought after the first case that buys it.
        world.reset();
        prices.clear();
        zones.clear();
        saved.clear();
        startRecord = std::make_shared<Corvane::PlayerData>();
        specs = {{"Twice", 31, 2, c.price, ""}};
        Start();
        const ResourceType kind = c.price[0].ResourceType;
        Give(kind, c.held);
        FillRing(zones[0]);
        ASSERT_TRUE(PanelOpen());
        EXPECT_EQ(panel.button->interactable, c.buys);
        zones[0].controller->TryToBuyZone(); // pressed whether the button allows it or not
        EXPECT_EQ(bought().size(), c.buys ? 1u : 0u);
        EXPECT_GE(Count(kind), 0);
        if (!c.buys) {
            EXPECT_EQ(Count(kind), c.held) << "nothing charged";
        }
    }
}

// The result points at the later of two lines with the same resource, here index 2, inside the
// list itself; null means that each resource appears once.
TEST(PriceCheck, TheFirstRepeatedLineIsFoundForTheStartReport) {
    PriceConfiguration price;
    price.PriceConfigurations = {
        {ResourceType::Money, 5}, {ResourceType::Wood, 1}, {ResourceType::Money, 2}};
    EXPECT_EQ(BuyZoneController::RepeatedLine(price), &price.PriceConfigurations[2]);
    price.PriceConfigurations[2].ResourceType = ResourceType::Stone;
    EXPECT_EQ(BuyZoneController::RepeatedLine(price), nullptr);
}

TEST_F(Purchase, AnEmptyPriceIsAlwaysAffordableAndCostsNothing) {
    FillRing(zones[1]);
    EXPECT_TRUE(panel.button->interactable);
    ASSERT_TRUE(panel.button->Click().clicked());
    EXPECT_EQ(bought(), std::vector<std::int32_t>{77});
    for (ResourceType type :
         {ResourceType::Wood, ResourceType::Money, ResourceType::Stone, ResourceType::Wheat})
        EXPECT_EQ(Count(type), 0);
}

TEST_F(Purchase, AnUpgradeZoneLeavesTheLevelAndTheProgressionAloneAndSendsNoEmptyEvent) {
    Give(ResourceType::Wood, 4);
    FillRing(zones[2]);
    EXPECT_EQ(panel.face->picture, "face-upgrade");
    const std::uint64_t before = sdk().callCount();
    ASSERT_TRUE(panel.button->Click().clicked());
    EXPECT_EQ(bought(), std::vector<std::int32_t>{88});
    EXPECT_EQ(Count(ResourceType::Wood), 0);
    EXPECT_EQ(record().level, 1);
    // The front() call is evaluated only when the comparison fails, that is when there is a call
    // to name; on success the list would be empty.
    EXPECT_EQ(sdk().callCount(), before) << Calls(before).front();
}

// Every way a zone already bought could be bought again: one charge, one id.
TEST_F(Purchase, AZoneAlreadyBoughtIsNeverChargedOrRecordedAgain) {
    struct Case {
        const char* how;
        void (*again)(Purchase&);
    };
    const Case cases[] = {
        {"a second press", [](Purchase& t) { t.house().controller->TryToBuyZone(); }},
        {"the testing shortcut", [](Purchase& t) { t.house().controller->BuyHack(); }},
        {"switched on again by a block, stood in, pressed",
         [](Purchase& t) {
             t.house().controller->object().SetActive(true);
             t.StepOut();
             t.Frames(1);
             t.FillRing(t.house());
             EXPECT_FALSE(t.PanelOpen()) << "a bought zone offers nothing";
             EXPECT_FALSE(t.house().controller->object().activeSelf())
                 << "it is completed again instead";
             t.panel.button->Click();
         }},
    };
    // After the purchase 20 wood and 6 stone remain, enough to pay twice more, so a refusal below
    // cannot come from a lack of resources.
    Give(ResourceType::Wood, 30);
    Give(ResourceType::Stone, 9);
    FillRing(house());
    ASSERT_TRUE(panel.button->Click().clicked());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        saved.clear();
        const std::uint64_t before = sdk().callCount();
        c.again(*this);
        EXPECT_EQ(Count(ResourceType::Wood), 20);
        EXPECT_EQ(Count(ResourceType::Stone), 6);
        EXPECT_EQ(bought(), std::vector<std::int32_t>{kHouseId});
        EXPECT_EQ(record().level, 2);
        EXPECT_TRUE(saved.empty());
        EXPECT_EQ(sdk().callCount(), before);
        EXPECT_TRUE(house().house->activeSelf());
    }
}

TEST_F(Purchase, OnlyAPaidPurchaseIsAnnouncedAndOnlyOnce) {
    int announced = 0;
    // The handler itself looks at the record, so an announcement sent before the id is stored
    // would fail there and not pass unnoticed.
    house().controller->Purchased.Subscribe([&](BuyZoneController& zone) {
        EXPECT_EQ(&zone, house().controller);
        EXPECT_EQ(bought(), std::vector<std::int32_t>{kHouseId}) << "announced once recorded";
        ++announced;
    });
    Give(ResourceType::Wood, 10);
    house().controller->TryToBuyZone(); // the stone is missing
    EXPECT_EQ(announced, 0);
    Give(ResourceType::Stone, 3);
    FillRing(house());
    ASSERT_TRUE(panel.button->Click().clicked());
    EXPECT_EQ(announced, 1);
    house().controller->TryToBuyZone(); // bought already: completed again only
    house().controller->BuyHack();
    EXPECT_EQ(announced, 1);
}

// Three wood against a price of 10 would stop a normal purchase; the shortcut skips the charge but
// still records, saves and shows the house.
TEST_F(Purchase, TheTestingShortcutRecordsWithoutChargeLevelOrEvents) {
    Give(ResourceType::Wood, 3);
    saved.clear();
    const std::uint64_t before = sdk().callCount();
    house().controller->BuyHack();
    EXPECT_EQ(bought(), std::vector<std::int32_t>{kHouseId});
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(*saved[0].BuyPlayerSaveId, std::vector<std::int32_t>{kHouseId});
    EXPECT_EQ(Count(ResourceType::Wood), 3);
    EXPECT_EQ(record().level, 1);
    EXPECT_EQ(sdk().callCount(), before);
    EXPECT_TRUE(house().house->activeSelf());
}

// A stored record may hold any level; the top one is kept, not overflowed.
struct TopLevelRecord : Purchase {
    void SetUp() override {
        startRecord->level = std::numeric_limits<std::int32_t>::max();
        Purchase::SetUp();
    }
};

// The free zone raises the level without needing resources; adding 1 to the highest 32-bit value
// would overflow, so the level has to stay put.
TEST_F(TopLevelRecord, BuyingALevelZoneKeepsTheTopLevel) {
    FillRing(zones[1]);
    ASSERT_TRUE(panel.button->Click().clicked());
    EXPECT_EQ(bought(), std::vector<std::int32_t>{77});
    EXPECT_EQ(record().level, std::numeric_limits<std::int32_t>::max());
}

} // namespace
