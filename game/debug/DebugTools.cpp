/*
 * Holds the option's lookup and its delayed shortcut, and the gate that applies the option to
 * objects.
 */
#include "game/debug/DebugTools.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

bool DebugToolsOption::Enabled(const platform::Engine& engine) {
    return engine.GetService<DebugToolsOption>() != nullptr;
}

void DebugToolsOption::SampleInput(platform::Engine& engine) {
    if (!pending_) return;
    const DebugAction action = *pending_;
    // Cleared before the action runs, so one request runs once, even when its target is missing.
    pending_.reset();
    (void)RunDebugAction(engine, action);
}

void DebugToolsGate::Awake() {
    const bool shown = DebugToolsOption::Enabled(engine());
    for (const auto& handle : objects)
        if (platform::SceneObject* o = handle.get()) o->SetActive(shown);
}

} // namespace game
