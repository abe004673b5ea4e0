#pragma once
// SettingsData: the player's sound and haptics switches as the preference store
// keeps them.
//
// Each switch is an integer under its key, 1 = on, 0 = off. A missing key counts
// as on, and so does any value other than 0 (a key holding text, say), so a first
// start plays with sound and haptics and stores nothing. The states are read once,
// when the object is made; switching one stores it at once.

#include <string_view>

namespace platform {
class PreferenceStore;
}

namespace Snippets::Settings {

inline constexpr std::string_view kSoundStateKey = "game.sound.state";
inline constexpr std::string_view kHapticStateKey = "game.haptic.state";

// The state stored under `key`: false only for a stored 0.
bool ReadSwitch(const platform::PreferenceStore& store, std::string_view key);

class SettingsData {
public:
    // Reads both switches from `store`, which must outlive this object.
    explicit SettingsData(platform::PreferenceStore& store);

    bool SoundState = true;
    bool HapticState = true;

    // Flip the state and store it.
    void SwitchSound();
    void SwitchHaptic();
    // Store the current state under its key (1 or 0).
    void SaveSound();
    void SaveHaptic();

private:
    platform::PreferenceStore* store_;
};

} // namespace Snippets::Settings
