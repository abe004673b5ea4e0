// The purchase panel: what it shows, which zone its single button buys, and
// when it opens at all.

#include "BuyZoneWorld.h"

using namespace game;
using namespace game::testing;

namespace {

// Opens the purchase panel from three zones in turn and checks its texts and pictures, the single
// buy button and what a press buys. The zones share one panel and one button, so what a zone
// leaves behind matters to the next. The usual path is FillRing to stand in a zone until its ring
// completes, a click to buy, then StepOut and one frame to close. Whether the button can be
// pressed is settled at opening, so a test that changes the player's resources has to step out and
// in again.
struct Panel : BuyZoneWorld {
    void SetUp() override {
        // Set before Start, which builds the zones from it; zones[0] is the bank, zones[1] the
        // shed and zones[2] the barn. They differ in number of price lines, in level and in kind,
        // so leftovers from one show up in the next.
        specs = {
            {"Bank", 1, 1, {{ResourceType::Wood, 5}, {ResourceType::Money, 7}}, "", BuyType::Bank},
            {"Shed", 2, 3, {{ResourceType::Stone, 1}}, "", BuyType::CarStone},
            {"Barn", 3, 1, {{ResourceType::Wood, 2}}, "", BuyType::Wood}};
        Start();
    }
};

TEST_F(Panel, ItShowsTheZoneThatOpenedItWithOnePriceBlockPerLine) {
    FillRing(zones[0]);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(panel.title->text, "Bank title");
    EXPECT_EQ(panel.description->text, "Bank description");
    EXPECT_EQ(panel.levelText->text, "Lvl 1");
    EXPECT_EQ(panel.face->picture, "face-buy");
    EXPECT_EQ(panel.picture->picture, "picture-bank");
    EXPECT_EQ(panel.follow->target.get(), engine().scene().Find("Bank/PanelPoint"));
    EXPECT_TRUE(panel.blocks[0].root->activeSelf());
    EXPECT_EQ(panel.blocks[0].icon->picture, "icon-wood");
    EXPECT_EQ(panel.blocks[0].amount->text, "5");
    EXPECT_TRUE(panel.blocks[1].root->activeSelf());
    EXPECT_EQ(panel.blocks[1].icon->picture, "icon-money");
    EXPECT_EQ(panel.blocks[1].amount->text, "7");
    EXPECT_FALSE(panel.blocks[2].root->activeSelf());

    // A shorter price hides the block the longer one used; a kind with no
    // picture keeps the last picture.
    StepOut();
    Frames(1);
    EXPECT_FALSE(PanelOpen()) << "the player leaving hides the panel";
    FillRing(zones[1]);
    EXPECT_EQ(panel.levelText->text, "Lvl 3");
    // The face follows the zone's level: level 1 shows the buying face, and this level 3 zone the
    // upgrade one.
    EXPECT_EQ(panel.face->picture, "face-upgrade");
    EXPECT_EQ(panel.picture->picture, "picture-bank");
    EXPECT_EQ(panel.blocks[0].icon->picture, "icon-stone");
    EXPECT_FALSE(panel.blocks[1].root->activeSelf());

    StepOut();
    Frames(1);
    FillRing(zones[2]);
    EXPECT_EQ(panel.picture->picture, "picture-wood") << "the first picture of the kind";
}

TEST_F(Panel, OpeningASecondZoneRetargetsTheSingleBuyButton) {
    Give(ResourceType::Wood, 20);
    Give(ResourceType::Money, 20);
    FillRing(zones[0]);
    // The bank's panel is open; the player walks over to the barn.
    FillRing(zones[2]);
    ASSERT_EQ(panel.title->text, "Barn title");
    EXPECT_EQ(panel.button->listenerCount(), 1u);
    ASSERT_TRUE(panel.button->Click().clicked());
    EXPECT_EQ(bought(), std::vector<std::int32_t>{3});
    // The barn costs 2 wood: 20 becomes 18 and the money stays. Had the bank's listener run as
    // well, its 5 wood and 7 money would be gone too, leaving 13 of each.
    EXPECT_EQ(Count(ResourceType::Wood), 18);
    EXPECT_EQ(Count(ResourceType::Money), 20);
    EXPECT_TRUE(zones[0].controller->object().activeSelf());

    // A listener added from elsewhere is dropped when a zone opens the panel again.
    int strayClicks = 0;
    panel.button->AddListener([&strayClicks] { ++strayClicks; });
    StepOut();
    Frames(1);
    FillRing(zones[0]);
    ASSERT_EQ(panel.title->text, "Bank title");
    EXPECT_EQ(panel.button->listenerCount(), 1u);
    ASSERT_TRUE(panel.button->Click().clicked());
    EXPECT_EQ(strayClicks, 0);
    EXPECT_EQ(bought(), (std::vector<std::int32_t>{3, 1}));
}

TEST_F(Panel, AZoneRemovedWhileItsPanelStaysOpenLeavesTheButtonHarmless) {
    Give(ResourceType::Wood, 20);
    FillRing(zones[2]);
    ASSERT_TRUE(PanelOpen());
    // The button was last set up for this zone. From here on zones[2] must not be used, since its
    // controller is gone.
    engine().scene().Destroy(zones[2].controller->object());
    Frames(1);
    EXPECT_TRUE(panel.button->Click().clicked()) << "the button itself still works";
    EXPECT_TRUE(bought().empty());
    EXPECT_EQ(Count(ResourceType::Wood), 20);

    // The next zone to open the panel takes the button over.
    StepOut();
    Frames(1);
    FillRing(zones[0]);
    // The bank costs 5 wood and 7 money, and its panel has just opened with no money held. The
    // button keeps that refusal, so the player steps out and in again before the press.
    Give(ResourceType::Money, 7);
    StepOut();
    Frames(1);
    FillRing(zones[0]);
    ASSERT_TRUE(panel.button->Click().clicked());
    EXPECT_EQ(bought(), std::vector<std::int32_t>{1});
}

TEST_F(Panel, TheBoughtListHasRoomForEveryZoneSoAPurchaseDoesNotGrowIt) {
    // Capacity is compared rather than size: the same value after the purchase shows that adding
    // the id did not make the list reallocate.
    const std::size_t room = bought().capacity();
    EXPECT_GE(room, zones.size());
    Give(ResourceType::Wood, 20);
    FillRing(zones[2]);
    ASSERT_TRUE(panel.button->Click().clicked());
    EXPECT_EQ(bought(), std::vector<std::int32_t>{3});
    EXPECT_EQ(bought().capacity(), room);
}

TEST_F(Panel, TheButtonKeepsTheStateItOpenedWith) {
    Give(ResourceType::Wood, 1);
    // The barn asks for 2 wood and the player has 1, so the button opens disabled.
    FillRing(zones[2]);
    ASSERT_FALSE(panel.button->interactable);
    Give(ResourceType::Wood, 5); // enough now, the panel still open
    Frames(4);
    EXPECT_FALSE(panel.button->interactable);
    EXPECT_FALSE(panel.button->Click().clicked());
    EXPECT_TRUE(bought().empty());

    StepOut();
    Frames(1);
    FillRing(zones[2]);
    EXPECT_TRUE(panel.button->interactable) << "standing in again re-checks the price";
    EXPECT_TRUE(panel.button->Click().clicked());
    EXPECT_EQ(bought(), std::vector<std::int32_t>{3});
}

TEST_F(Panel, ItDoesNotOpenWhileTheCharacterIsPaused) {
    character->SetIsPaused(true);
    FillRing(zones[2]);
    EXPECT_FALSE(PanelOpen());
    // The ring goes back to 0 when it completes, so a part-filled ring here would mean that the
    // pause had stopped it midway.
    EXPECT_EQ(zones[2].ring->fillAmount(), 0.f) << "the ring still completed";

    character->SetIsPaused(false);
    // The player is still inside during this second. The completed ring must not fire again
    // without a new entry.
    Frames(4);
    EXPECT_FALSE(PanelOpen()) << "unpausing opens nothing; the player stands in again";
    StepOut();
    Frames(1);
    FillRing(zones[2]);
    EXPECT_TRUE(PanelOpen());
}

} // namespace
