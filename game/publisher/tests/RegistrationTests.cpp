// The bridge's classes come out of a scene file with their designer values.

#include "PublisherWorld.h"

#include "game/publisher/AdAvailability.h"
#include "game/publisher/PublisherRegistration.h"
#include "game/publisher/SDKEventManager.h"

#include "framework/FrameworkRegistration.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"

using namespace game;
using namespace game::testing;

namespace {

// Registers the framework's and the publisher's components, loads a scene given as JSON text into
// a fresh world, and reads the fields back from the components found there. A field left out of
// the registration, or registered under another name, would not carry its value from the text to
// the component.
TEST(PublisherRegistration, TheSceneFileSetsEveryDesignerValue) {
    platform::ComponentRegistry registry;
    Corvane::RegisterFrameworkComponents(registry);
    RegisterPublisherComponents(registry);
    // Checked before the load, so a gap in the registration is reported by itself and not as a
    // puzzling load result.
    EXPECT_TRUE(registry.CheckComplete().empty());

    platform::test::TempDirectory dir;
    PublisherWorld world(dir.path());
    const platform::SceneLoader loader(registry, nullptr, nullptr);
    const auto r = loader.Load(world.engine.scene(), platform::Json::parse(R"({"objects": [
        {"name": "Publisher", "components": [
            {"type": "PellmarkHelper", "fields": {"eventsLog": false, "inters": false,
                "InterstitialCD": 45.5, "RewardedCD": 12, "firstInterstitial": 90,
                "ads": false}},
            {"type": "SDKEventManager"},
            {"type": "AdAvailability", "fields": {"rewardedAvailable": true,
                "interstitialAvailable": true, "watched": false,
                "internetReachable": false}}]}]})"),
                               "scenes/publisher.json");
    // A failed load ends the test with the loader's own message, before the lookups below could
    // fail for the same reason.
    ASSERT_TRUE(r) << r.error;
    auto* helper = world.engine.scene().FindComponent<PellmarkHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_FALSE(helper->eventsLog);
    EXPECT_FALSE(helper->inters);
    EXPECT_FLOAT_EQ(helper->InterstitialCD, 45.5f);
    // The text has the whole number 12 here, so this also covers a JSON integer read into a float
    // field.
    EXPECT_FLOAT_EQ(helper->RewardedCD, 12.f);
    EXPECT_FLOAT_EQ(helper->firstInterstitial, 90.f);
    EXPECT_FALSE(helper->ads);
    // This component has no fields in the scene text, so its presence is all there is to check.
    EXPECT_NE(world.engine.scene().FindComponent<SDKEventManager>(), nullptr);
    auto* values = world.engine.scene().FindComponent<AdAvailability>();
    ASSERT_NE(values, nullptr);
    EXPECT_TRUE(values->rewardedAvailable);
    EXPECT_TRUE(values->interstitialAvailable);
    EXPECT_FALSE(values->watched);
    EXPECT_FALSE(values->internetReachable);
}

} // namespace
