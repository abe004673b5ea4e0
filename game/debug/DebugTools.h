#pragma once
// Whether this run shows the developer's debug tools, and the gate that shows
// them.
//
// The program adds the DebugToolsOption service when it is started with
// --debug-tools; nothing else tells a debug build from a player's one, so the
// scene always carries its debug controls, switched off, and a DebugToolsGate
// switches them on in a run with the option (and off in one without, whatever
// the scene file says).

#include "game/debug/DebugButton.h"

#include "platform/core/Component.h"
#include "platform/core/EngineService.h"
#include "platform/core/Handle.h"

#include <optional>
#include <vector>

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

namespace game {

// Present in runs started with --debug-tools. It also runs shortcuts asked for
// from outside the frame (the window's overlay draws after the scene's frame
// has ended): at the start of the next frame, before anything of the scene runs.
class DebugToolsOption : public platform::EngineService {
public:
    static bool Enabled(const platform::Engine& engine);

    void Request(DebugAction action) { pending_ = action; }
    void SampleInput(platform::Engine& engine) override;

private:
    std::optional<DebugAction> pending_;
};

class DebugToolsGate : public platform::Component {
public:
    // --- Designer field: what only a run with the debug tools shows.
    std::vector<platform::Handle<platform::SceneObject>> objects;

    // Shows or hides `objects` for this run's option, once, as the scene loads.
    void Awake() override;
};

} // namespace game
