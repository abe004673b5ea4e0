#pragma once
// Registers the input components and their designer fields for scene files.

namespace platform {

class ComponentRegistry;

void RegisterInputComponents(ComponentRegistry& registry);

} // namespace platform
