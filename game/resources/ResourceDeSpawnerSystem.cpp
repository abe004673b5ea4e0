#include "game/resources/ResourceDeSpawnerSystem.h"

#include "platform/core/Scene.h"

namespace game {

void ResourceDeSpawnerSystem::OnInit() {
    std::vector<ResourceDeSpawner*> found;
    scene().FindComponents(found, platform::FindMode::IncludeInactive);
    resourceDeSpawners.clear();
    for (ResourceDeSpawner* d : found)
        resourceDeSpawners.push_back(d->handleAs<ResourceDeSpawner>());
    if (!player) return;
    // Room for every id of the scene, so breaking a one-time resource records its
    // id without growing the list on the heap mid-game.
    player->destoyedResource.reserve(player->destoyedResource.size() + resourceDeSpawners.size());
    for (const auto& handle : resourceDeSpawners)
        if (ResourceDeSpawner* d = handle.get()) d->Initialize(*player);
}

} // namespace game
