#pragma once
// What the program's driver asks of the settings:
//     {"sound": bool, "haptic": bool,
//      "panels": [{"path", "sound", "haptic", "started"}, ...]}
// `sound` and `haptic`: the switches as sound and haptics code sees them (the
// run's SettingsSwitches; without one, as stored). `panels`: every SettingsUI of
// the scene, switched off ones too, in scene order, with its own states
// (`started` false until it has read the store).

#include "platform/scene/FieldContext.h"

namespace platform {
class Engine;
}

namespace Snippets::Settings {

platform::Json SettingsJson(platform::Engine& engine);

} // namespace Snippets::Settings
