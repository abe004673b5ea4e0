#pragma once
// Makes the navigation components known to scene files.

namespace platform {

class ComponentRegistry;

// NavSurface, NavObstacle and NavAgent with their designer fields.
void RegisterNavComponents(ComponentRegistry& registry);

} // namespace platform
