#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// The analytics and ads bridge, its front for gameplay code, its scene control
// for ads, and the scene values the SDK stand-in answers from.
void RegisterPublisherComponents(platform::ComponentRegistry& registry);

} // namespace game
