#pragma once
// Scene set-up components of the game's world that belong to no gameplay system.

namespace platform {
class ComponentRegistry;
}

namespace app {

void RegisterWorldComponents(platform::ComponentRegistry& registry);

} // namespace app
