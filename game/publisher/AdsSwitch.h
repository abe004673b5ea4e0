#pragma once
// AdsSwitch: the player's ads on/off switch, a button of a settings panel.
// A press switches the bridge's ads (PellmarkHelper::Ads: the preference "Ads"
// stored as 1 or 0, the banner shown or hidden) to the other state; the
// button's image shows `onSprite` while ads are on and `offSprite` while off,
// and its state label (when set) `onText` or `offText`.
// The image is drawn each time the switch comes on screen, so it follows a
// change made elsewhere (an AdButton, the stored preference read at start).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <string>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game {

class AdsSwitch : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::Button> button; // an Image on its object shows the state
    std::string onSprite;
    std::string offSprite;
    platform::Handle<platform::Text> stateText; // spells the state out
    std::string onText;
    std::string offText;

    // Ads as the bridge has them now.
    bool State();
    // Flips ads and redraws.
    void Switch();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();
    platform::SubscriptionId listener_;
};

} // namespace game
