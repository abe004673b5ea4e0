/*
 * Holds the run's sound and haptics states, read from the store at construction and updated by
 * reports from panels.
 */
#include "snippets/settings/SettingsSwitches.h"

#include "snippets/settings/SettingsData.h"

#include "platform/core/Engine.h"

namespace Snippets::Settings {

SettingsSwitches::SettingsSwitches(const platform::PreferenceStore& store)
    : sound_(ReadSwitch(store, kSoundStateKey)), haptic_(ReadSwitch(store, kHapticStateKey)) {}

SettingsSwitches* SettingsSwitches::Of(const platform::Engine& engine) {
    return engine.GetService<SettingsSwitches>();
}

void SettingsSwitches::SoundChanged(bool on) {
    // A report of the state already held stops here, so listeners hear real changes only.
    if (on == sound_) return;
    // Set before the event, so a listener that asks SoundState() gets the new value.
    sound_ = on;
    OnSoundStateChanged.Invoke(on);
}

void SettingsSwitches::HapticChanged(bool on) {
    if (on == haptic_) return;
    haptic_ = on;
    OnHapticStateChanged.Invoke(on);
}

} // namespace Snippets::Settings
