#pragma once
// CharacterConfigurations: how fast a driven body walks and turns. Shared by the
// player and the cars the player drives.

#include "platform/scene/Asset.h"

namespace game {

struct CharacterConfigurations : platform::Asset {
    // Walking speed factor: velocity = forward x push length x Speed x physics step.
    float Speed = 0.f;
    // Turning speed, radians per second.
    float SpeedRotate = 0.f;
};

} // namespace game
