#pragma once
// The tutorial engine's classes for scene and asset files:
//   TutorialSystem (component): "nodes", the node assets in play order.
//   TutorialNode (asset): "steps", each {"type": "<step class>", "fields": {...}}.
//   TutorialStep (abstract asset class): the base that step classes register with.
//   TestStep1, TestStep2, TestStep3: the sample steps.
// Step classes of a game register themselves as asset classes with
// .Base<TutorialStep>() (TutorialStep.h).

namespace platform {
class ComponentRegistry;
}

namespace Snippets::Tutorial {

void RegisterTutorialEngineComponents(platform::ComponentRegistry& registry);

} // namespace Snippets::Tutorial
