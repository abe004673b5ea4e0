#pragma once
// CharacterTrigger: marks the player's trigger collider. Trigger zones look for
// it on an entering collider to know the player came in, and read IsInCar.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

class CharacterControllerSystem;

class CharacterTrigger : public platform::Component {
public:
    // --- Designer field.
    platform::Handle<CharacterControllerSystem> characterControllerSystem;

    // True exactly while the player's main machine is in its car state.
    bool IsInCar() const;
};

} // namespace game
