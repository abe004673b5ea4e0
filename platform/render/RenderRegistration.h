#pragma once
// Registers the render components and their designer fields with the
// component registry, so scene and template files can declare them.

namespace platform {
class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);
} // namespace platform
