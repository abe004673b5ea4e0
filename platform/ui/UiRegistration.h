#pragma once
// Registers the interface components and their designer fields with the
// component registry, so scene files can create and fill them.

namespace platform {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

} // namespace platform
