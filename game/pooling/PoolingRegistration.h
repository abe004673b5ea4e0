#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Pooled objects, effects, damage numbers, flights, appear animations and billboards.
void RegisterPoolingComponents(platform::ComponentRegistry& registry);

} // namespace game
