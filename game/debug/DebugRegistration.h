#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {
// The frame-rate read-outs, the shortcuts, their buttons and the gate, for scene files.
void RegisterDebugComponents(platform::ComponentRegistry& registry);
} // namespace game
