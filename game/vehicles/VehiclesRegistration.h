#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Harvester cars: the car, its entry trigger and its steering wheels.
void RegisterVehiclesComponents(platform::ComponentRegistry& registry);

} // namespace game
