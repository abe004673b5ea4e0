#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Townspeople: the houses they live in and visit, the house list and the
// townspeople themselves.
void RegisterTownComponents(platform::ComponentRegistry& registry);

} // namespace game
