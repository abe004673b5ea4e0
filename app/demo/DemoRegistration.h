#pragma once

namespace platform {
class ComponentRegistry;
}

namespace app::demo {
// The demo components of the engine-demo scene.
void RegisterDemoComponents(platform::ComponentRegistry& registry);
} // namespace app::demo
