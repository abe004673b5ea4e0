#pragma once

namespace platform {
class ComponentRegistry;
}

namespace app {
// Registers the components of every module the program links: one call per
// module, each module's own Register<Module>Components.
void RegisterComponents(platform::ComponentRegistry& registry);
} // namespace app
