#pragma once

namespace platform {
class AnimationEventMethods;
class ComponentRegistry;
} // namespace platform

namespace app {
// Registers the components of every module the program links: one call per
// module, each module's own Register<Module>Components.
void RegisterComponents(platform::ComponentRegistry& registry);
// Registers the public methods animation events may call, module by module.
void RegisterAnimationEvents(platform::AnimationEventMethods& methods);
} // namespace app
