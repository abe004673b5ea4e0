#pragma once
// The world checker's scene component, for scene files.

namespace platform {
class ComponentRegistry;
}

namespace game {

void RegisterChecksComponents(platform::ComponentRegistry& registry);

} // namespace game
