#pragma once
// SettingsUI: the settings panel's two switches, sound and haptics.
//
// At start the panel reads both switches from the preference store (a fresh
// SettingsData), binds its buttons and draws them. A press flips the switch,
// stores it (1 on, 0 off), raises the panel's event with the new state, reports it
// to the run's SettingsSwitches (where sound and haptics code listens) and
// redraws the button: its image shows the enabled picture while on, the disabled
// one while off, and its state label (when set) reads `_onText` or `_offText`.
// The close button is for the screen that hosts the panel.
//
// Without a preference store the panel logs one error and its buttons do nothing.

#include "snippets/settings/SettingsData.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <optional>
#include <string>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace Snippets::Settings {

class SettingsUI : public platform::Component {
public:
    // --- Designer fields: pictures (asset names) and the panel's buttons.
    std::string _soundEnabledSprite;
    std::string _soundDisabledSprite;
    std::string _hapticEnabledSprite;
    std::string _hapticDisabledSprite;
    platform::Handle<platform::Button> _soundButton;  // an Image on its object shows the state
    platform::Handle<platform::Button> _hapticButton; // likewise
    platform::Handle<platform::Button> _closeButton;
    // Labels that spell each switch's state out, beside the picture.
    platform::Handle<platform::Text> _soundStateText;
    platform::Handle<platform::Text> _hapticStateText;
    std::string _onText;
    std::string _offText;

    // --- The switches. Before the panel starts both read as on.
    bool SoundState() const { return _data ? _data->SoundState : true; }
    bool HapticState() const { return _data ? _data->HapticState : true; }
    platform::Button* CloseButton() const { return _closeButton.get(); }

    void SwitchSound();
    void SwitchHaptic();

    // Raised with the new state after it was stored.
    platform::Event<bool> OnSoundStateChanged;
    platform::Event<bool> OnHapticStateChanged;

    void Start() override;
    void OnDestroy() override;

private:
    void DrawSound();
    void DrawHaptic();

    std::optional<SettingsData> _data; // made at start
    platform::SubscriptionId soundListener_;
    platform::SubscriptionId hapticListener_;
};

} // namespace Snippets::Settings
