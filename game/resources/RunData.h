#pragma once
// The run's shared references for components that are not game systems: the
// GameData of the scene's Bootstrap, nullptr before the game started.

#include "framework/Bootstrap.h"

#include "platform/core/Engine.h"

namespace game {

inline Corvane::GameData* RunData(platform::Engine& engine) {
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine);
    return bootstrap ? bootstrap->GameData() : nullptr;
}

} // namespace game
