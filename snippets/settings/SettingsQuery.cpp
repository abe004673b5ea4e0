/*
 * Builds a JSON snapshot of the sound and haptics switches and of the settings panels in the
 * scene. The overall states come from the first source present: the switches service, then the
 * preference store, then a default. Each panel adds its own view, which may differ from the
 * overall one until it has started.
 */
#include "snippets/settings/SettingsQuery.h"

#include "snippets/settings/SettingsData.h"
#include "snippets/settings/SettingsSwitches.h"
#include "snippets/settings/SettingsUI.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ObjectPath.h"

#include <vector>

namespace Snippets::Settings {

platform::Json SettingsJson(platform::Engine& engine) {
    // Used when the engine has neither source; on is also what ReadSwitch returns for a missing
    // key.
    bool sound = true;
    bool haptic = true;
    if (const auto* switches = SettingsSwitches::Of(engine)) {
        sound = switches->SoundState();
        haptic = switches->HapticState();
    } else if (const auto* store = engine.GetService<platform::PreferenceStore>()) {
        sound = ReadSwitch(*store, kSoundStateKey);
        haptic = ReadSwitch(*store, kHapticStateKey);
    }
    std::vector<SettingsUI*> found;
    engine.scene().FindComponents(found, platform::FindMode::IncludeInactive);
    platform::Json panels = platform::Json::array();
    for (const SettingsUI* panel : found)
        panels.push_back({{"path", platform::ObjectPath(panel->object())},
                          {"sound", panel->SoundState()},
                          {"haptic", panel->HapticState()},
                          {"started", panel->isStarted()}});
    return {{"sound", sound}, {"haptic", haptic}, {"panels", std::move(panels)}};
}

} // namespace Snippets::Settings
