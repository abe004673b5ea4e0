// The scene control for the bridge's ad offers: each action its button asks for.

#include "PublisherWorld.h"

#include "game/publisher/AdAvailability.h"
#include "game/publisher/AdButton.h"
#include "game/publisher/AdsSwitch.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <gmock/gmock.h>

using namespace game;
using namespace game::testing;
using platform::test::TempDirectory;
using ::testing::Contains;

namespace {

// Each action gets a fresh world, so neither pacing nor recorded calls carry over from one case to
// the next.
TEST(AdControl, EachActionAsksTheBridgeForItsOffer) {
    const std::pair<AdAction, const char*> cases[] = {
        {AdAction::Rewarded, "rewardedShow"},
        {AdAction::Interstitial, "interstitialShow"},
        {AdAction::AdsOn, "bannerShow"},
        {AdAction::AdsOff, "bannerHide"},
        {AdAction::LevelFailed, "progressionFailed"},
    };
    for (const auto& [action, call] : cases) {
        TempDirectory dir;
        PublisherWorld world(dir.path());
        auto& values = world.engine.scene().CreateObject("Net").AddComponent<AdAvailability>();
        // Both kinds of ad are ready, so the rewarded and interstitial cases are not refused for
        // want of an ad.
        values.rewardedAvailable = values.interstitialAvailable = true;
        PellmarkHelper& helper = PellmarkHelper::Instance(world.engine);
        // LevelFailed is reported on the level of the last start; without one it would be an error
        // and send nothing.
        helper.LevelStart(1);
        auto& object = world.engine.scene().CreateObject("Offer");
        auto& button = object.AddComponent<platform::Button>();
        object.SetActive(false); // the reference is set before the control is enabled
        auto& control = object.AddComponent<AdButton>();
        control.button = button.handleAs<platform::Button>();
        control.action = action;
        control.placement = "shop";
        object.SetActive(true);
        // Runs the helper's start-up and gets well past the early period in which an interstitial
        // is refused.
        world.RunUntil(100.0);
        // Taken after start-up, which itself records a bannerShow; counting from 0 would let the
        // AdsOn case pass without the click doing anything.
        const std::uint64_t from = world.sdk.callCount();
        ASSERT_TRUE(button.Click().clicked());
        // Contains, not an exact list, because a shown ad also records its availability check and
        // its reports.
        EXPECT_THAT(world.CallNames(from), Contains(call)) << call;
        if (action == AdAction::Rewarded) {
            EXPECT_EQ(world.CallsOf("rewardedShow")[0].name, "shop");
        }
    }
}

TEST(AdControl, ADisabledControlNoLongerListens) {
    TempDirectory dir;
    PublisherWorld world(dir.path());
    auto& object = world.engine.scene().CreateObject("Offer");
    auto& button = object.AddComponent<platform::Button>();
    object.SetActive(false);
    auto& control = object.AddComponent<AdButton>();
    control.button = button.handleAs<platform::Button>();
    control.action = AdAction::AdsOff;
    object.SetActive(true);
    EXPECT_EQ(button.listenerCount(), 1u);
    // Disables the component while its object stays active, so the count dropping from 1 to 0
    // comes from the control itself.
    control.SetEnabled(false);
    EXPECT_EQ(button.listenerCount(), 0u);
}

// The settings panel's ads switch over a stored "off": it shows the stored
// state, each press flips ads, the preference and the banner, and a change made
// elsewhere shows the next time the switch comes on screen.
TEST(AdsSwitchControl, PressesFlipTheStoredChoiceAndTheBannerAndThePictureFollows) {
    TempDirectory dir;
    PublisherWorld world(dir.path());
    // Stored before the helper starts, because the start reads the preference into helper.ads.
    ASSERT_TRUE(world.store.SetInt(PellmarkHelper::kAdsKey, 0));
    PellmarkHelper& helper = world.StartedHelper();
    ASSERT_FALSE(helper.ads);
    auto& object = world.engine.scene().CreateObject("Ads");
    object.SetActive(false);
    auto& button = object.AddComponent<platform::Button>();
    auto& image = object.AddComponent<platform::Image>();
    auto& control = object.AddComponent<AdsSwitch>();
    control.button = button.handleAs<platform::Button>();
    control.onSprite = "on";
    control.offSprite = "off";
    object.SetActive(true);
    // The picture is right as soon as the object becomes active, before a frame has run or the
    // button was pressed.
    EXPECT_EQ(image.picture, "off");

    struct Press {
        int stored;
        const char* call;
        const char* picture;
    };
    // Starting from a stored 0, the first press must give 1 and the second 0 again, so the cases
    // depend on their order.
    for (const Press& p : {Press{1, "bannerShow", "on"}, Press{0, "bannerHide", "off"}}) {
        const std::uint64_t from = world.sdk.callCount();
        ASSERT_TRUE(button.Click().clicked());
        // The default of -1 tells a missing preference apart from a stored 0.
        EXPECT_EQ(world.store.GetInt(PellmarkHelper::kAdsKey, -1), p.stored);
        // The exact list also proves that one press makes a single SDK call.
        EXPECT_EQ(world.CallNames(from), std::vector<std::string>{p.call});
        EXPECT_EQ(image.picture, p.picture);
    }
    object.SetActive(false);
    // The second press left the picture at "off", so "on" below can only come from this change
    // made while the switch was off screen.
    helper.Ads(true);
    object.SetActive(true);
    EXPECT_EQ(image.picture, "on");
}

} // namespace
