#pragma once
// ResourceDeSpawnerSystem: at start hands the player record to every one-time
// resource of the scene, which removes itself when its id is recorded (and so
// opens the locks that waited for it).

#include "game/resources/ResourceDeSpawner.h"

#include "framework/GameSystem.h"

#include <vector>

namespace game {

class ResourceDeSpawnerSystem : public Corvane::GameSystemOf<ResourceDeSpawnerSystem> {
public:
    // --- Run-time state: every de-spawner of the scene, switched off ones
    // included, in scene order; gathered at OnInit, so that none can be
    // forgotten in the scene file.
    std::vector<platform::Handle<ResourceDeSpawner>> resourceDeSpawners;

    // Gathers the de-spawners, then initialises and checks each.
    void OnInit() override;
};

} // namespace game
