#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Edge-of-screen icons and their manager, map arrows and their activator.
void RegisterPointersComponents(platform::ComponentRegistry& registry);

} // namespace game
