#include "snippets/settings/SettingsData.h"

#include "platform/prefs/PreferenceStore.h"

namespace Snippets::Settings {

bool ReadSwitch(const platform::PreferenceStore& store, std::string_view key) {
    return store.GetInt(key, 1) != 0;
}

SettingsData::SettingsData(platform::PreferenceStore& store)
    : SoundState(ReadSwitch(store, kSoundStateKey)),
      HapticState(ReadSwitch(store, kHapticStateKey)), store_(&store) {}

void SettingsData::SwitchSound() {
    SoundState = !SoundState;
    SaveSound();
}

void SettingsData::SwitchHaptic() {
    HapticState = !HapticState;
    SaveHaptic();
}

// A refused set has been logged by the store; the switch still holds for this run.
void SettingsData::SaveSound() {
    (void)store_->SetInt(kSoundStateKey, SoundState ? 1 : 0);
}

void SettingsData::SaveHaptic() {
    (void)store_->SetInt(kHapticStateKey, HapticState ? 1 : 0);
}

} // namespace Snippets::Settings
