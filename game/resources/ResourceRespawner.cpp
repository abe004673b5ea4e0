#include "game/resources/ResourceRespawner.h"

#include "game/resources/ResourceRespawnSystem.h"
#include "game/resources/RunData.h"

#include "platform/core/Scene.h"

namespace game {

void ResourceRespawner::OnDestroy() {
    if (scene().tearingDown()) return;
    Corvane::GameData* data = RunData(engine());
    ResourceRespawnSystem* system = data ? data->ResourceRespawnSystem.get() : nullptr;
    if (!system || system->isBeingDestroyed() || system->object().isBeingDestroyed()) return;
    system->Respawn(respawerType, transform().position(), transform().rotation());
}

} // namespace game
