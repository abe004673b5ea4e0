#pragma once
// AdButton: a scene control for the bridge's offers that no gameplay code calls:
// a rewarded video or an interstitial for a placement, switching ads on or off,
// and reporting the current level as failed. Pressing its button asks
// PellmarkHelper::Instance; an ad request goes without a completion callback (no
// reward is defined for it).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/EnumNames.h"

#include <span>
#include <string>

namespace platform {
class Button;
}

namespace game {

enum class AdAction { Rewarded = 0, Interstitial = 1, AdsOn = 2, AdsOff = 3, LevelFailed = 4 };
inline constexpr platform::EnumName<AdAction> kAdActionNames[] = {
    {AdAction::Rewarded, "Rewarded"},
    {AdAction::Interstitial, "Interstitial"},
    {AdAction::AdsOn, "AdsOn"},
    {AdAction::AdsOff, "AdsOff"},
    {AdAction::LevelFailed, "LevelFailed"}};
constexpr std::span<const platform::EnumName<AdAction>> EnumNames(AdAction) {
    return kAdActionNames;
}

class AdButton : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::Button> button; // its click runs Press
    AdAction action = AdAction::Rewarded;
    std::string placement; // the ad's placement (Rewarded, Interstitial)

    void Press();

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::SubscriptionId listener_;
};

} // namespace game
