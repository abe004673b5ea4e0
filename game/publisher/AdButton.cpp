/*
 * Turns a press of the linked button into the one bridge request selected by `action`, listening
 * only while the component is enabled.
 */
#include "game/publisher/AdButton.h"

#include "game/publisher/PellmarkHelper.h"

#include "platform/ui/Button.h"

namespace game {

void AdButton::Press() {
    PellmarkHelper& helper = PellmarkHelper::Instance(engine());
    switch (action) {
    case AdAction::Rewarded:
        helper.Reward(placement, nullptr);
        break;
    case AdAction::Interstitial:
        helper.Interstitial(placement, nullptr);
        break;
    case AdAction::AdsOn:
        helper.Ads(true);
        break;
    case AdAction::AdsOff:
        helper.Ads(false);
        break;
    case AdAction::LevelFailed:
        helper.LevelFailed();
        break;
    }
}

void AdButton::OnEnable() {
    if (platform::Button* b = button.get()) listener_ = b->AddListener([this] { Press(); });
}

// The listener captures `this`, so it must not outlast the enabled state; clearing the id keeps a
// stale one from being removed later.
void AdButton::OnDisable() {
    if (platform::Button* b = button.get()) b->RemoveListener(listener_);
    listener_ = {};
}

} // namespace game
