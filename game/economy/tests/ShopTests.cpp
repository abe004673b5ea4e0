// The resource shop: whole lots, the panel's rows, selling one row and every
// row, what one sale saves, and opening and closing around the character.

#include "ShopField.h"

#include <limits>

using namespace game;
using namespace game::testing;

namespace {

struct Shop : ShopField {
    void SetUp() override { Start(); }
    // Finds a row by what it sells instead of by its index. A type without a row, such as Money,
    // gives the first row, so callers should pass only wood, stone or wheat.
    ShopRow& Row(ResourceType type) {
        for (ShopRow& r : rows)
            if (r.panel->ResourceType == type) return r;
        return rows.front();
    }
};

// A sale takes only full lots and leaves the remainder: 14 wood at 5 per coin gives 2 coins and
// leaves 4, and a count below 5 sells nothing.
TEST_F(Shop, SalesAreInWholeLots) {
    struct Case {
        std::int32_t held;
        std::int32_t money; // a sale brings
        std::int32_t left;  // and leaves
    };
    // Wood at 5 per coin; the last case is past single precision's exact range.
    const Case cases[] = {{9, 1, 4}, {5, 1, 0},  {4, 0, 4},
                          {0, 0, 0}, {14, 2, 4}, {33554431, 6710886, 1}};
    // 33554431 / 5 is 6710886 with 1 left over. Single precision can't hold 33554431 and rounds it
    // to 33554432, so arithmetic done in floats could lose that last unit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // Both counters are set anew for each case, so nothing carries over from the sale before.
        Hold(ResourceType::Wood, c.held);
        Hold(ResourceType::Money, 0);
        // Asked before the sale, so the amount promised is compared with the amount then paid.
        EXPECT_EQ(shop->GetFinalMoneyPrice(ResourceType::Wood), c.money);
        shop->TryToBuy(ResourceType::Wood);
        EXPECT_EQ(Count(ResourceType::Money), c.money);
        EXPECT_EQ(Count(ResourceType::Wood), c.left);
    }
    // At one unit per coin a sale of a count that single precision rounds up
    // takes exactly what is held, never more.
    prices.ResourceShopPriceConfigurations[0].ResourceAmount = 1;
    // With a lot size of 1, a count rounded up to 33554432 would ask for one unit more than is
    // held.
    Hold(ResourceType::Wood, 33554431);
    Hold(ResourceType::Money, 0);
    shop->TryToBuy(ResourceType::Wood);
    EXPECT_EQ(Count(ResourceType::Wood), 0);
    EXPECT_EQ(Count(ResourceType::Money), 33554431);
}

// Near the money counter's top a sale takes only the lots whose coins the
// counter can still take; the rest stay held, and none is sold for nothing.
TEST_F(Shop, NearTheMoneyTopOnlyTheLotsTheCounterCanTakeAreSold) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t money; // held before
        std::int32_t wood;
        std::int32_t sold; // coins
    };
    // Wood at 5 per coin.
    const Case cases[] = {
        {kTop - 1, kTop - 1, 1}, {kTop - 3, 50, 3}, {kTop, 50, 0}, {kTop - 100, 50, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        Hold(ResourceType::Money, c.money);
        Hold(ResourceType::Wood, c.wood);
        EXPECT_EQ(shop->GetFinalMoneyPrice(ResourceType::Wood), c.sold);
        shop->TryToBuy(ResourceType::Wood);
        EXPECT_EQ(Count(ResourceType::Money), c.money + c.sold);
        EXPECT_EQ(Count(ResourceType::Wood), c.wood - 5 * c.sold);
    }
    // Selling every row stops where the counter is full, whichever row fills it.
    Hold(ResourceType::Money, kTop - 3);
    Hold(ResourceType::Wood, 10); // 2 coins
    Hold(ResourceType::Wheat, 6); // 3 coins at 2 per coin
    shop->UpdateUI();
    EXPECT_EQ(sellAll->text, "3");
    shop->CollectAll();
    EXPECT_EQ(Count(ResourceType::Money), kTop);
    EXPECT_EQ(Count(ResourceType::Wood), 0);
    EXPECT_EQ(Count(ResourceType::Wheat), 4) << "one lot sold, two kept";
}

// Units shows what leaves the counter, not what is held: 7 wheat at 2 per coin gives 3 lots, so 6
// units for 3 coins. The total is 1 for wood, 0 for stone and 3 for wheat.
TEST_F(Shop, TheRowsShowWhatASaleTakesAndBringsAndOnlySellableRowsCanBePressed) {
    Hold(ResourceType::Wood, 9);  // one lot of 5
    Hold(ResourceType::Stone, 2); // one short of a lot of 3
    Hold(ResourceType::Wheat, 7); // three lots of 2
    OpenByStanding();
    ASSERT_TRUE(shop->IsOpen());
    EXPECT_EQ(Row(ResourceType::Wood).units->text, "5");
    EXPECT_EQ(Row(ResourceType::Wood).money->text, "1");
    EXPECT_TRUE(Row(ResourceType::Wood).sell->interactable);
    EXPECT_EQ(Row(ResourceType::Stone).units->text, "0");
    EXPECT_EQ(Row(ResourceType::Stone).money->text, "0");
    EXPECT_FALSE(Row(ResourceType::Stone).sell->interactable);
    EXPECT_EQ(Row(ResourceType::Wheat).units->text, "6");
    EXPECT_EQ(Row(ResourceType::Wheat).money->text, "3");
    EXPECT_EQ(sellAll->text, "4");

    // One more stone makes its lot; the panel shows it after the next sale.
    Hold(ResourceType::Stone, 3);
    // One sale refreshes the whole panel, so stone's new lot appears although wood was the row
    // pressed.
    EXPECT_TRUE(Row(ResourceType::Wood).sell->Click().clicked());
    EXPECT_EQ(Row(ResourceType::Wood).money->text, "0");
    EXPECT_FALSE(Row(ResourceType::Wood).sell->interactable);
    EXPECT_EQ(Row(ResourceType::Stone).money->text, "1");
    EXPECT_TRUE(Row(ResourceType::Stone).sell->interactable);
    // The total stays at 4 because wood's coin has gone and stone's has taken its place: 0 + 1 +
    // 3.
    EXPECT_EQ(sellAll->text, "4");
    EXPECT_FALSE(Row(ResourceType::Wood).sell->Click().clicked()) << "an empty row is off";
}

TEST_F(Shop, OneSaleSavesOnceWithTheResourceTakenAndTheMoneyGiven) {
    Hold(ResourceType::Wood, 9);
    OpenByStanding();
    // Drops the saves made while the counters were set and the shop was opened, so the sale's are
    // the only ones left.
    saved.clear();
    ASSERT_TRUE(Row(ResourceType::Wood).sell->Click().clicked());
    // Taking the wood and giving the money must land in one save. Two saves would leave a record
    // in between with only half of the sale done.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(CountIn(saved[0], ResourceType::Wood), 4);
    EXPECT_EQ(CountIn(saved[0], ResourceType::Money), 1);
    // The pieces are decoration: their number is a constant of the shop, not the 5 units sold.
    EXPECT_EQ(Flying(ResourceType::Wood), std::size_t{ResourceShopSystem::kPiecesPerSale});
}

// Ten wood gives 2 coins and 5 wheat gives 2 with 1 left over, 4 in all. The single stone is less
// than a lot of 3, so it stays and sends no pieces.
TEST_F(Shop, SellingEverythingSellsEachSellableRowAndSkipsTheShortOne) {
    Hold(ResourceType::Wood, 10); // 2 coins
    Hold(ResourceType::Stone, 1); // short
    Hold(ResourceType::Wheat, 5); // 2 coins, 1 left
    OpenByStanding();
    ASSERT_TRUE(collectAll->Click().clicked());
    EXPECT_EQ(Count(ResourceType::Money), 4);
    EXPECT_EQ(Count(ResourceType::Wood), 0);
    EXPECT_EQ(Count(ResourceType::Stone), 1);
    EXPECT_EQ(Count(ResourceType::Wheat), 1);
    EXPECT_EQ(Flying(ResourceType::Wood), 4u);
    EXPECT_EQ(Flying(ResourceType::Stone), 0u);
    EXPECT_EQ(Flying(ResourceType::Wheat), 4u);
    EXPECT_EQ(sellAll->text, "0");
    // Twelve frames are 3 seconds, long enough for the flights to end.
    Frames(12);
    EXPECT_EQ(Flying(ResourceType::Wood), 0u) << "the pieces vanish where they land";
}

TEST_F(Shop, OpeningStopsTheCharacterAndClosingLetsItMoveAgain) {
    OpenByStanding();
    ASSERT_TRUE(shop->IsOpen());
    EXPECT_TRUE(world->character->IsPaused());
    EXPECT_EQ(&world->MainState(), world->character->idleState());
    // Physics has to be able to move the body here. If it stayed kinematic, standing still would
    // say nothing about the pause.
    world->body->isKinematic = false;
    world->Push({1.f, 0.f});
    const platform::Vec3 before = player->transform().position();
    Frames(4);
    EXPECT_EQ(player->transform().position(), before) << "a paused character does not move";

    ASSERT_TRUE(close->Click().clicked());
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_FALSE(world->character->IsPaused());
    // The push from before still applies, so closing the shop alone is enough for the character to
    // move.
    Frames(4);
    EXPECT_NE(player->transform().position(), before);
}

// The shop needs 4 frames of unbroken standing. Two stays of 3 frames make 6 in all, yet the frame
// spent away starts the count afresh, so only the fourth frame of the second stay opens it.
TEST_F(Shop, LeavingTheTriggerEarlyDoesNotOpenTheShop) {
    MoveTo(kShopAt);
    Frames(3);
    MoveTo(kAway);
    Frames(1);
    MoveTo(kShopAt);
    Frames(3);
    EXPECT_FALSE(shop->IsOpen());
    Frames(1);
    EXPECT_TRUE(shop->IsOpen());
}

TEST_F(Shop, OutsideItsStateTheShopNeitherOpensNorAnswersItsButtons) {
    Hold(ResourceType::Wood, 5);
    // Leaving the state removes the listeners from the close and sell-all buttons, and a completed
    // stand no longer opens the panel.
    shop->OnStateExit();
    OpenByStanding();
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(close->listenerCount(), 0u);
    EXPECT_EQ(collectAll->listenerCount(), 0u);
    EXPECT_EQ(Row(ResourceType::Wood).sell->listenerCount(), 1u) << "the rows stay bound";

    shop->OnStateEnter();
    // The player is already inside the zone with the stand completed, so it steps out for a frame
    // to begin a new one.
    MoveTo(kAway);
    Frames(1);
    OpenByStanding();
    EXPECT_TRUE(shop->IsOpen());
    // Exactly one listener: entering again must not add a second, or one press would be answered
    // twice.
    EXPECT_EQ(close->listenerCount(), 1u);
}

// Two ways to be without a price: stone has no line, and wheat has one of 0. Both are set before
// Start, since the report is made during set-up.
struct UnpricedShop : ShopField {
    void SetUp() override {
        prices.ResourceShopPriceConfigurations = {{ResourceType::Wood, 5},
                                                  {ResourceType::Wheat, 0}};
        Start();
    }
};

TEST_F(UnpricedShop, ARowWithoutAPositivePriceIsReportedAndNeverSells) {
    EXPECT_TRUE(log->ContainsError("StoneRow' sells Stone"));
    EXPECT_TRUE(log->ContainsError("WheatRow' sells Wheat"));
    EXPECT_FALSE(log->ContainsError("WoodRow"));
    // Plenty of each is held, so it is the price and not a lack of stock that keeps the rows from
    // selling.
    Hold(ResourceType::Stone, 50);
    Hold(ResourceType::Wheat, 50);
    OpenByStanding();
    // rows[1] is stone and rows[2] is wheat, in the order the panel was built.
    EXPECT_EQ(rows[1].money->text, "0");
    EXPECT_FALSE(rows[1].sell->interactable);
    EXPECT_FALSE(rows[2].sell->interactable);
    // Called directly instead of through the button, so the refusal must come from the sale itself
    // and not from a button that is off.
    shop->CollectAll();
    EXPECT_EQ(Count(ResourceType::Stone), 50);
    EXPECT_EQ(Count(ResourceType::Wheat), 50);
    EXPECT_EQ(Count(ResourceType::Money), 0);
}

} // namespace
