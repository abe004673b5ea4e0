#pragma once
// SettingsSwitches: where sound and haptics code follows the player's switches,
// for the whole run, whether or not a settings panel exists or has opened yet.
//
//     auto* switches = engine.GetService<Snippets::Settings::SettingsSwitches>();
//     bool on = switches->SoundState();            // as stored when the run began
//     switches->OnSoundStateChanged.Subscribe([](bool on) { ... });   // each press
//
// The states are read from the preference store when the service is made; a
// settings panel reports every press here (after it stored the new state), and
// the event runs at once, inside the press. The panel's own events
// (SettingsUI::OnSoundStateChanged...) carry the same changes for code that holds
// the panel.

#include "platform/core/EngineService.h"
#include "platform/core/Event.h"

namespace platform {
class Engine;
class PreferenceStore;
} // namespace platform

namespace Snippets::Settings {

class SettingsSwitches : public platform::EngineService {
public:
    explicit SettingsSwitches(const platform::PreferenceStore& store);

    // The engine's service, or nullptr when the run has none.
    static SettingsSwitches* Of(const platform::Engine& engine);

    bool SoundState() const { return sound_; }
    bool HapticState() const { return haptic_; }

    // Raised with the new state when a switch changes.
    platform::Event<bool> OnSoundStateChanged;
    platform::Event<bool> OnHapticStateChanged;

    // Called by a settings panel once it stored a new state; raises the event
    // when the state differs from the one held.
    void SoundChanged(bool on);
    void HapticChanged(bool on);

private:
    bool sound_;
    bool haptic_;
};

} // namespace Snippets::Settings
