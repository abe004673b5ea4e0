#pragma once
// Registers the framework's components, assets and records for scene and asset
// files, every designer field by its name.

namespace platform {
class ComponentRegistry;
}

namespace Corvane {

void RegisterFrameworkComponents(platform::ComponentRegistry& registry);

} // namespace Corvane
