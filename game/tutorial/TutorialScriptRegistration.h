#pragma once
// The tutorial script's classes for scene and asset files:
//   TutorialConfigurations (component) with its block records, every member a
//     scene reference (objects and components by path, quests by asset name);
//   TutorialLauncher (component): begins the TutorialSystem on its object when
//     the quest flow starts the tutorial;
//   the thirty step classes (assets with TutorialStep as their base, listed by
//     the tutorial nodes), none with fields of its own in the file.

namespace platform {
class ComponentRegistry;
}

namespace game {

void RegisterTutorialScriptComponents(platform::ComponentRegistry& registry);

} // namespace game
