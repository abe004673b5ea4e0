/*
 * Gives the component registry the publisher's scene components, pairing each component name and
 * field name, written as text, with the C++ type and member behind it. Each chain of Field calls
 * belongs to the Add it follows. The texts do not follow a rename in C++, because the compiler
 * checks only the member pointers.
 */
#include "game/publisher/PublisherRegistration.h"

#include "game/publisher/AdAvailability.h"
#include "game/publisher/AdButton.h"
#include "game/publisher/AdsSwitch.h"
#include "game/publisher/PellmarkHelper.h"
#include "game/publisher/SDKEventManager.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void RegisterPublisherComponents(platform::ComponentRegistry& registry) {
    registry.Add<PellmarkHelper>("PellmarkHelper")
        .Field("eventsLog", &PellmarkHelper::eventsLog)
        .Field("inters", &PellmarkHelper::inters)
        .Field("InterstitialCD", &PellmarkHelper::InterstitialCD)
        .Field("RewardedCD", &PellmarkHelper::RewardedCD)
        .Field("firstInterstitial", &PellmarkHelper::firstInterstitial)
        .Field("ads", &PellmarkHelper::ads);
    // No fields here: the members SDKEventManager declares itself are two text buffers it reuses
    // between messages, which are working storage and not scene data.
    registry.Add<SDKEventManager>("SDKEventManager");
    // RecordingPublisherSdk looks these four values up again for each answer, so a change in the
    // scene shows at the next query.
    registry.Add<AdAvailability>("AdAvailability")
        .Field("rewardedAvailable", &AdAvailability::rewardedAvailable)
        .Field("interstitialAvailable", &AdAvailability::interstitialAvailable)
        .Field("watched", &AdAvailability::watched)
        .Field("internetReachable", &AdAvailability::internetReachable);
    registry.Add<AdButton>("AdButton")
        .Field("button", &AdButton::button)
        .Field("action", &AdButton::action)
        .Field("placement", &AdButton::placement);
    registry.Add<AdsSwitch>("AdsSwitch")
        .Field("button", &AdsSwitch::button)
        .Field("onSprite", &AdsSwitch::onSprite)
        .Field("offSprite", &AdsSwitch::offSprite)
        .Field("stateText", &AdsSwitch::stateText)
        .Field("onText", &AdsSwitch::onText)
        .Field("offText", &AdsSwitch::offText);
}

} // namespace game
