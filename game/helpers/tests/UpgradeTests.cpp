// The helper upgrade station: its panel, the ladders, the presses and their
// analytics events, the seeded levels, and the player's tool following them.

#include "HelperField.h"

using namespace game;
using namespace game::testing;

namespace {

// Starts the field with the panel already open, so that a test can press the rows without first
// bringing the character to the station.
struct Upgrades : HelperField {
    int saves = 0;
    void SetUp() override {
        Start();
        upgrades->ShowShopState(); // the rows' buttons are pressable while the panel shows
        // Subscribed after Start(), so saves made during start-up are not counted.
        world->bootstrap->SaveEvent.Subscribe([this] { ++saves; });
    }
    // The enum's value is the index, so `rows` has to stay in AttackType order, with Wood at 0.
    const UpgradeRow& Row(AttackType kind) const { return rows[static_cast<std::size_t>(kind)]; }
    // Valid once Start() has seeded the record: the optional is dereferenced directly, and at()
    // throws for a kind that the map lacks.
    std::int32_t Level(AttackType kind) { return world->player().HelperUpgradeLevels->at(kind); }
};

// The record counts the levels bought while a row shows the one on offer, so level 0 reads "1"
// with the first price of the ladder.
TEST_F(Upgrades, AFreshRecordHoldsEveryKindAtLevelZeroAndTheRowsOfferLevelOne) {
    const auto& levels = world->player().HelperUpgradeLevels;
    ASSERT_TRUE(levels.has_value());
    EXPECT_EQ(*levels, (std::map<AttackType, std::int32_t>{
                           {AttackType::Wood, 0}, {AttackType::Stone, 0}, {AttackType::Wheat, 0}}));
    EXPECT_EQ(world->bootstrap->GameData()->HelperUpgradeSystem.get(), upgrades);
    EXPECT_EQ(Row(AttackType::Wood).level->text, "1");
    EXPECT_EQ(Row(AttackType::Wood).price->text, "10");
    EXPECT_EQ(Row(AttackType::Stone).level->text, "1");
    EXPECT_EQ(Row(AttackType::Stone).price->text, "5");
    EXPECT_EQ(Row(AttackType::Wheat).price->text, "") << "a kind without a ladder is not touched";
    EXPECT_EQ(Row(AttackType::Wood).face->picture, "buy-off") << "no money yet";
    EXPECT_TRUE(Row(AttackType::Wood).button->interactable);
}

TEST_F(Upgrades, StandingAtTheStationOpensThePanelAndClosingItFreesTheCharacter) {
    // SetUp left the panel open. It is shut first, since otherwise IsOpen() would prove nothing
    // about standing at the station.
    upgrades->DisableShopState();
    ASSERT_FALSE(upgrades->IsOpen());
    ASSERT_FALSE(world->character->IsPaused());
    GiveMoney(10);
    world->body->object().transform().SetPosition(kStationAt);
    Frames(60); // the one-second stand-still
    EXPECT_TRUE(upgrades->IsOpen());
    EXPECT_TRUE(world->character->IsPaused());
    EXPECT_EQ(Row(AttackType::Wood).face->picture, "buy-on") << "redrawn on opening";
    ASSERT_TRUE(exit->Click().clicked());
    EXPECT_FALSE(upgrades->IsOpen());
    EXPECT_FALSE(world->character->IsPaused());
}

TEST_F(Upgrades, BuyingALevelTakesItsPriceRaisesTheLevelAndTheAxeHitsHarder) {
    GiveMoney(25);
    const int savesBefore = saves;
    // The damage read below belongs to the weapon in hand, so the axe is shown first: 10 at level
    // 0, then 20 at level 1.
    world->weapons->ShowWeapon(AttackType::Wood);
    EXPECT_EQ(world->attacker->PlayerWeaponDamage(), 10.f);

    ASSERT_TRUE(Row(AttackType::Wood).button->Click().clicked());
    EXPECT_EQ(Money(), 15);
    EXPECT_EQ(Level(AttackType::Wood), 1);
    EXPECT_EQ(Level(AttackType::Stone), 0);
    // Sent as "upgrade_Wood_1"; the SDK receives it in its own naming style.
    EXPECT_TRUE(log->Contains("Event + upgrade_Wood_1"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"upgrade__wood_1"}));
    EXPECT_EQ(Row(AttackType::Wood).level->text, "2");
    EXPECT_EQ(Row(AttackType::Wood).price->text, "20");
    EXPECT_EQ(Row(AttackType::Wood).face->picture, "buy-off") << "15 is short of 20";
    EXPECT_EQ(world->attacker->PlayerWeaponDamage(), 20.f) << "the next damage entry";
    EXPECT_EQ(saves, savesBefore) << "the level and the money reach the record at the next save";
}

// The three steps cost 10, 20 and 30, so 100 leaves 40. After the last one the level text stays at
// "3", as there is no fourth level to offer.
TEST_F(Upgrades, TheLastLevelOfALadderOfThreeTurnsTheRowToMax) {
    GiveMoney(100);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Row(AttackType::Wood).button->Click().clicked());
    EXPECT_EQ(Money(), 40);
    EXPECT_EQ(Level(AttackType::Wood), 3);
    EXPECT_EQ(Row(AttackType::Wood).level->text, "3");
    EXPECT_EQ(Row(AttackType::Wood).price->text, "Max");
    EXPECT_FALSE(Row(AttackType::Wood).button->interactable);
    EXPECT_EQ(Row(AttackType::Wood).face->picture, "buy-off");
    EXPECT_FALSE(Row(AttackType::Wood).button->Click().clicked());

    // Calling TryToBuy directly goes round the disabled button. At the top of the ladder it must
    // take no money and send no event, so the list below still ends at level 3.
    upgrades->TryToBuy(AttackType::Wood); // a press that reaches it anyway
    EXPECT_EQ(Money(), 40);
    EXPECT_EQ(Level(AttackType::Wood), 3);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"upgrade__wood_1", "upgrade__wood_2", "upgrade__wood_3"}));
}

// The event goes out before the money is checked and carries the level on offer: with 4 against a
// price of 5 it reads 1, while the record stays at 0.
TEST_F(Upgrades, APressWithoutTheMoneyOnlySendsItsEvent) {
    GiveMoney(4);
    const UpgradeRow& stone = Row(AttackType::Stone);
    EXPECT_EQ(stone.face->picture, "buy-off");
    EXPECT_TRUE(stone.button->interactable) << "short of money, the row stays pressable";
    ASSERT_TRUE(stone.button->Click().clicked());
    EXPECT_EQ(Events(), (std::vector<std::string>{"upgrade__stone_1"}));
    EXPECT_EQ(Money(), 4);
    EXPECT_EQ(Level(AttackType::Stone), 0);
    EXPECT_EQ(stone.price->text, "5");

    upgrades->TryToBuy(AttackType::Wheat); // no ladder: nothing at all
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_EQ(Level(AttackType::Wheat), 0);
}

// A fixture of its own, because the ladders have to be changed before Start() and the SetUp of
// Upgrades has already called it.
struct DoubledLadder : HelperField {};

TEST_F(DoubledLadder, ASecondLadderOfAKindIsReportedAndTheFirstOneCounts) {
    // The extra Wood ladder has a single step of 99. Were it used, the row would show 99 and the
    // 10 given below would not be enough.
    ladders.helperUpgradeConstructors.push_back({AttackType::Wood, {{99}}});
    Start();
    EXPECT_TRUE(log->ContainsError("a second ladder for Wood"));
    EXPECT_EQ(rows[0].price->text, "10") << "the row shows what a press buys";
    GiveMoney(10);
    // The panel has not been opened in this fixture, so the purchase is called directly and not
    // through the row's button.
    upgrades->TryToBuy(AttackType::Wood);
    EXPECT_EQ(Money(), 0);
}

} // namespace
