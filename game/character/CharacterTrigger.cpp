/*
 * Treats a missing controller system as not in a car, so unlinked triggers answer false.
 */
#include "game/character/CharacterTrigger.h"

#include "game/character/CharacterControllerSystem.h"

namespace game {

bool CharacterTrigger::IsInCar() const {
    const CharacterControllerSystem* system = characterControllerSystem.get();
    return system && !system->IsCanBeSittingOnCar();
}

} // namespace game
