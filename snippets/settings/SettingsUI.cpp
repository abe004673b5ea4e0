/*
 * Connects two buttons to the stored preferences. Start makes the data that every other step
 * depends on and then binds the listeners; from there each press runs one Switch method. That
 * method changes the data first, tells the panel's own subscribers, then the run-wide switches,
 * and redraws last, so both audiences and the picture see the same new value.
 */
#include "snippets/settings/SettingsUI.h"

#include "snippets/settings/SettingsSwitches.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Snippets::Settings {

namespace {
// Shows `on` or `off` on the image of the button's object, and the state's word
// on its label.
void Draw(const platform::Handle<platform::Button>& button, bool state, const std::string& on,
          const std::string& off, const platform::Handle<platform::Text>& label,
          const std::string& onText, const std::string& offText) {
    // A missing button, or one whose object has no Image, skips only the picture; the label is
    // still written.
    if (platform::Button* b = button.get())
        if (auto* image = b->object().GetComponent<platform::Image>())
            image->picture = state ? on : off;
    if (platform::Text* text = label.get()) text->SetText(state ? onText : offText);
}
} // namespace

void SettingsUI::Start() {
    auto* store = engine().GetService<platform::PreferenceStore>();
    if (!store) {
        engine().log().Error("SettingsUI: the engine has no preference store; the switches on "
                             "\"{}\" do nothing",
                             object().name());
        return;
    }
    // The data has to exist before the listeners and the first drawing: without it a press returns
    // early and both switches would be drawn as on.
    _data.emplace(*store);
    if (platform::Button* b = _soundButton.get())
        soundListener_ = b->AddListener([this] { SwitchSound(); });
    if (platform::Button* b = _hapticButton.get())
        hapticListener_ = b->AddListener([this] { SwitchHaptic(); });
    DrawSound();
    DrawHaptic();
}

void SettingsUI::OnDestroy() {
    // The listeners capture this, so they are taken off before the panel goes.
    if (platform::Button* b = _soundButton.get()) b->RemoveListener(soundListener_);
    if (platform::Button* b = _hapticButton.get()) b->RemoveListener(hapticListener_);
}

void SettingsUI::SwitchSound() {
    // Covers a direct call before Start or without a store: no event is raised and nothing is
    // reported.
    if (!_data) return;
    _data->SwitchSound();
    OnSoundStateChanged.Invoke(_data->SoundState);
    if (auto* switches = SettingsSwitches::Of(engine())) switches->SoundChanged(_data->SoundState);
    DrawSound();
}

void SettingsUI::SwitchHaptic() {
    if (!_data) return;
    _data->SwitchHaptic();
    OnHapticStateChanged.Invoke(_data->HapticState);
    if (auto* switches = SettingsSwitches::Of(engine()))
        switches->HapticChanged(_data->HapticState);
    DrawHaptic();
}

void SettingsUI::DrawSound() {
    Draw(_soundButton, SoundState(), _soundEnabledSprite, _soundDisabledSprite, _soundStateText,
         _onText, _offText);
}

void SettingsUI::DrawHaptic() {
    Draw(_hapticButton, HapticState(), _hapticEnabledSprite, _hapticDisabledSprite,
         _hapticStateText, _onText, _offText);
}

} // namespace Snippets::Settings
