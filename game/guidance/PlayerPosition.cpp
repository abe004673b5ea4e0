/*
 * Follows the chain from Bootstrap to GameData to the character system, falling back to the origin
 * at a missing link.
 */
#include "game/guidance/PlayerPosition.h"

#include "game/character/CharacterControllerSystem.h"

#include "framework/Bootstrap.h"

#include "platform/physics/Rigidbody.h"

namespace game {

platform::Vec3 PlayerPosition(platform::Engine& engine) {
    const Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine);
    const Corvane::GameData* data = bootstrap ? bootstrap->GameData() : nullptr;
    const CharacterControllerSystem* character =
        data ? data->characterControllerSystem.get() : nullptr;
    // Player() is asked only once the rigidbody is set.
    if (!character || !character->rigidbody) return platform::Vec3(0.f);
    return character->Player().position();
}

} // namespace game
