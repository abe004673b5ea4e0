#pragma once
// Where the player character stands, for the guidance that measures from it
// (the zones' and the building quest's nearest-target searches): the
// character system's player through the Bootstrap's GameData. The origin when
// the scene has no started character.

#include "platform/core/Math.h"

namespace platform {
class Engine;
}

namespace game {

platform::Vec3 PlayerPosition(platform::Engine& engine);

} // namespace game
