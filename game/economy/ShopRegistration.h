#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// The resource shop (its system, rows and prices) and the exchangers.
void RegisterShopComponents(platform::ComponentRegistry& registry);

} // namespace game
