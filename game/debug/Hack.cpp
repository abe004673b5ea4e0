#include "game/debug/Hack.h"

#include "game/economy/BuyZoneController.h"
#include "game/resources/ResourceDeSpawner.h"

#include "framework/Bootstrap.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {
// The framework's start-up, when it has a player record; else logs why not.
Corvane::Bootstrap* WithRecord(platform::Engine& engine, const char* action) {
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine);
    if (bootstrap && bootstrap->PlayerData()) return bootstrap;
    engine.log().Error("Hack: {} needs the game's player record, and there is none yet", action);
    return nullptr;
}
} // namespace

std::size_t Hack::DestroyAllResource() {
    Corvane::Bootstrap* bootstrap = WithRecord(engine(), "DestroyAllResource");
    if (!bootstrap) return 0;
    Corvane::PlayerData& record = *bootstrap->PlayerData();
    std::vector<ResourceDeSpawner*> found;
    scene().FindComponents(found, platform::FindMode::IncludeInactive);
    std::erase_if(found, [](const ResourceDeSpawner* d) {
        return d->isResourceDestroyed || d->isBeingDestroyed() || d->object().isBeingDestroyed();
    });
    for (const ResourceDeSpawner* d : found) {
        auto& ids = record.destoyedResource;
        if (std::find(ids.begin(), ids.end(), d->ids) == ids.end()) ids.push_back(d->ids);
    }
    bootstrap->SaveGame();
    for (ResourceDeSpawner* d : found) {
        // One that never woke gets no OnDestroy, which would announce its going.
        if (!d->isAwake()) d->ResourceDestroyed.Invoke(*d);
        scene().Destroy(d->object());
    }
    return found.size();
}

std::size_t Hack::OpenAll() {
    Corvane::Bootstrap* bootstrap = WithRecord(engine(), "OpenAll");
    if (!bootstrap) return 0;
    std::vector<BuyZoneController*> zones;
    scene().FindComponents(zones, platform::FindMode::IncludeInactive);
    for (BuyZoneController* zone : zones) {
        // A zone the buy-place system does not list has no record to write into.
        if (!zone->playerData) zone->Initialize(bootstrap->GameData(), bootstrap->PlayerData());
        zone->BuyHack();
    }
    return zones.size();
}

} // namespace game
