/*
 * Ties an object's removal to an id in the player record, in both directions. Initialize looks the
 * id up and removes the object if it is there, while OnDestroy adds the id when the object goes
 * during play. CheckResource sets isResourceDestroyed before it destroys the object, so OnDestroy
 * then returns early and listeners aren't told twice.
 */
#include "game/resources/ResourceDeSpawner.h"

#include "framework/Bootstrap.h"
#include "framework/IdGenerator.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace game {

namespace {
bool Recorded(const Corvane::PlayerData& record, std::int32_t id) {
    const auto& list = record.destoyedResource;
    return std::find(list.begin(), list.end(), id) != list.end();
}
} // namespace

void ResourceDeSpawner::Initialize(Corvane::PlayerData& record) {
    playerData = &record;
    CheckResource();
}

void ResourceDeSpawner::CheckResource() {
    if (!playerData || isResourceDestroyed || !Recorded(*playerData, ids)) return;
    isResourceDestroyed = true;
    ResourceDestroyed.Invoke(*this);
    scene().Destroy(object());
}

void ResourceDeSpawner::GenerateId(platform::Random& random) {
    ids = random.Range(0, Corvane::IdGenerator::kResourceIds.upperBound);
}

void ResourceDeSpawner::OnDestroy() {
    if (isResourceDestroyed || scene().tearingDown()) return;
    // Without the framework there is no record to write into: the scene is
    // going away by other means.
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine());
    Corvane::PlayerData* record = bootstrap ? bootstrap->PlayerData() : nullptr;
    if (!record) return;
    // Raised ahead of the duplicate check, so listeners also hear of a resource whose id is
    // already recorded.
    ResourceDestroyed.Invoke(*this);
    if (Recorded(*record, ids)) return;
    record->destoyedResource.push_back(ids);
    bootstrap->SaveGame();
}

} // namespace game
