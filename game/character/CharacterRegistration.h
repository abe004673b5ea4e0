#pragma once
// Makes the character's components, records and configuration assets known to
// scene and asset files, and the methods its animation clips call.

namespace platform {
class AnimationEventMethods;
class ComponentRegistry;
} // namespace platform

namespace game {

void RegisterCharacterComponents(platform::ComponentRegistry& registry);
// "Attack" on CharacterAttackController: the hit frame of every attack clip.
void RegisterCharacterAnimationEvents(platform::AnimationEventMethods& methods);

} // namespace game
