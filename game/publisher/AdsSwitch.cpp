/*
 * Keeps no on/off state of its own: presses and redraws read the flag from PellmarkHelper, so the
 * picture and label show what the helper holds. The click listener lives from OnEnable to
 * OnDisable, and OnEnable also redraws.
 */
#include "game/publisher/AdsSwitch.h"

#include "game/publisher/PellmarkHelper.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

bool AdsSwitch::State() {
    return PellmarkHelper::Instance(engine()).ads;
}

void AdsSwitch::Switch() {
    PellmarkHelper& helper = PellmarkHelper::Instance(engine());
    helper.Ads(!helper.ads);
    // Reads the flag back from the helper instead of assuming the flip took.
    Draw();
}

void AdsSwitch::Draw() {
    const bool on = State();
    if (platform::Button* b = button.get())
        if (auto* image = b->object().GetComponent<platform::Image>())
            image->picture = on ? onSprite : offSprite;
    if (platform::Text* text = stateText.get()) text->SetText(on ? onText : offText);
}

void AdsSwitch::OnEnable() {
    if (platform::Button* b = button.get()) listener_ = b->AddListener([this] { Switch(); });
    Draw();
}

void AdsSwitch::OnDisable() {
    if (platform::Button* b = button.get()) b->RemoveListener(listener_);
    listener_ = {};
}

} // namespace game
