#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// The quest kinds (configuration assets), the quest panel's records and the quest flow.
void RegisterQuestsComponents(platform::ComponentRegistry& registry);

} // namespace game
