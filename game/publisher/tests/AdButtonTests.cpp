// The scene control for the bridge's ad offers: each action its button asks for.

#include "PublisherWorld.h"

#include "game/publisher/AdAvailability.h"
#include "game/publisher/AdButton.h"

#include "platform/ui/Button.h"

#include <gmock/gmock.h>

using namespace game;
using namespace game::testing;
using platform::test::TempDirectory;
using ::testing::Contains;

namespace {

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
        values.rewardedAvailable = values.interstitialAvailable = true;
        PellmarkHelper& helper = PellmarkHelper::Instance(world.engine);
        helper.LevelStart(1);
        auto& object = world.engine.scene().CreateObject("Offer");
        auto& button = object.AddComponent<platform::Button>();
        object.SetActive(false); // the reference is set before the control is enabled
        auto& control = object.AddComponent<AdButton>();
        control.button = button.handleAs<platform::Button>();
        control.action = action;
        control.placement = "shop";
        object.SetActive(true);
        world.RunUntil(100.0);
        const std::uint64_t from = world.sdk.callCount();
        ASSERT_TRUE(button.Click().clicked());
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
    control.SetEnabled(false);
    EXPECT_EQ(button.listenerCount(), 0u);
}

} // namespace
