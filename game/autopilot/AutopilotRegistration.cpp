/*
 * Makes AutopilotSettings readable from asset files, with a range for each field, and switches the
 * live scene's autopilot on and off. Starting looks the settings up by name and leaves a null
 * result for Autopilot::Open to replace with defaults. The scene itself is the only record of
 * whether an autopilot exists, so start and stop both search it for the component.
 */
#include "game/autopilot/AutopilotRegistration.h"

#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldRule.h"
#include "platform/scene/SceneFiles.h"

namespace game {

void RegisterAutopilotComponents(platform::ComponentRegistry& registry) {
    // Each range covers one field alone, but EnterCar needs carStepOutRadius above carRingRadius,
    // so keep them in that order in the files. clickSeconds may be 0, which removes the wait
    // between clicks.
    registry.AddAsset<AutopilotSettings>("AutopilotSettings")
        .Field("stuckSeconds", &AutopilotSettings::stuckSeconds, platform::Between(1, 1e6))
        .Field("capSeconds", &AutopilotSettings::capSeconds, platform::Between(1, 1e7))
        .Field("cornerRadius", &AutopilotSettings::cornerRadius, platform::Between(0.01, 10))
        .Field("standRadius", &AutopilotSettings::standRadius, platform::Between(0.01, 10))
        .Field("repathSeconds", &AutopilotSettings::repathSeconds, platform::Between(0.01, 60))
        .Field("clickSeconds", &AutopilotSettings::clickSeconds, platform::Between(0, 60))
        .Field("blockedSeconds", &AutopilotSettings::blockedSeconds, platform::Between(0.01, 60))
        .Field("sidestepSeconds", &AutopilotSettings::sidestepSeconds, platform::Between(0.01, 60))
        .Field("carRingRadius", &AutopilotSettings::carRingRadius, platform::Between(0.01, 10))
        .Field("carStepOutRadius", &AutopilotSettings::carStepOutRadius, platform::Between(0.1, 50))
        .Field("carRingSeconds", &AutopilotSettings::carRingSeconds, platform::Between(0.1, 60));
}

Autopilot& StartAutopilot(platform::Engine& engine,
                          std::function<void(const AutopilotReport&)> onReport) {
    Autopilot* autopilot = engine.scene().FindComponent<Autopilot>();
    if (!autopilot) {
        autopilot = &engine.scene().CreateObject("Autopilot").AddComponent<Autopilot>();
        if (auto* files = engine.GetService<platform::SceneFiles>())
            autopilot->settings = files->assets().Find<AutopilotSettings>(kAutopilotSettingsName);
    }
    // Also reached for an autopilot found in the scene: it keeps its settings and state, and only
    // its reports go to the new callback.
    autopilot->onReport = std::move(onReport);
    return *autopilot;
}

void StopAutopilot(platform::Engine& engine) {
    if (Autopilot* autopilot = engine.scene().FindComponent<Autopilot>()) {
        // Cleared first, so nothing set off by disabling or destroying can reach the caller's
        // callback.
        autopilot->onReport = nullptr;
        autopilot->SetEnabled(false); // releases the stick now
        engine.scene().Destroy(autopilot->object());
    }
}

} // namespace game
