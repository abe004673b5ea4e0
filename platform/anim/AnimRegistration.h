#pragma once
// Makes the animator and its controller asset known to scene and asset files.

namespace platform {

class ComponentRegistry;

// Animator (component), AnimatorController (asset) and the records it is made of.
void RegisterAnimComponents(ComponentRegistry& registry);

} // namespace platform
