#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Damageable resources, health bars, counters, drops, icons and amount labels.
void RegisterResourcesComponents(platform::ComponentRegistry& registry);

} // namespace game
