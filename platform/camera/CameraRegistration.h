#pragma once
// Registers the camera components and their designer fields for scene files.

namespace platform {

class ComponentRegistry;

void RegisterCameraComponents(ComponentRegistry& registry);

} // namespace platform
