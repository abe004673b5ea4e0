#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// The guiding arrow and the tutorial zones.
void RegisterTutorialComponents(platform::ComponentRegistry& registry);

} // namespace game
