#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Buy zones: their stand-still trigger, the purchase panel, the zone list and
// the price assets.
void RegisterEconomyComponents(platform::ComponentRegistry& registry);

} // namespace game
