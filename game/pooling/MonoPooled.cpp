/*
 * Activates a pooled object for use and deactivates it before handing it back to a pool that still
 * exists.
 */
#include "game/pooling/MonoPooled.h"

namespace game {

void MonoPooled::Initialize() {
    object().SetActive(true);
}

void MonoPooled::ReturnToPool() {
    if (isDisabled_ || isBeingDestroyed()) return;
    object().SetActive(false);
    if (IPool* pool = pool_.get()) pool->Push(*this);
}

} // namespace game
