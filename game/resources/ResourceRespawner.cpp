/*
 * Hands a broken resource to the respawn system, looked up anew on each call: a pooled copy goes
 * through TakeBack, an object being removed through OnDestroy. Either route asks for the regrowth
 * itself, so a caller must not destroy a copy that TakeBack accepted.
 */
#include "game/resources/ResourceRespawner.h"

#include "game/resources/ResourceRespawnSystem.h"
#include "game/resources/RunData.h"

#include "platform/core/Scene.h"

namespace game {

ResourceRespawnSystem* ResourceRespawner::System() const {
    Corvane::GameData* data = RunData(engine());
    ResourceRespawnSystem* system = data ? data->ResourceRespawnSystem.get() : nullptr;
    // A system on its way out can still be reached through its handle, so the component and its
    // object are both asked.
    if (!system || system->isBeingDestroyed() || system->object().isBeingDestroyed())
        return nullptr;
    return system;
}

bool ResourceRespawner::TakeBack() {
    if (poolSlot == kNoSlot) return false;
    ResourceRespawnSystem* system = System();
    return system && system->TakeBack(*this);
}

void ResourceRespawner::OnDestroy() {
    if (scene().tearingDown()) return;
    if (ResourceRespawnSystem* system = System())
        system->Respawn(respawerType, transform().position(), transform().rotation());
}

} // namespace game
