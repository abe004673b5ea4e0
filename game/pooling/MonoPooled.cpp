#include "game/pooling/MonoPooled.h"

namespace game {

void MonoPooled::Initialize() {
    object().SetActive(true);
}

void MonoPooled::ReturnToPool() {
    if (isDisabled_ || isBeingDestroyed()) return;
    object().SetActive(false);
    // Whoever kept it for its last use (a money house counting its stacks) reads
    // it as gone from now on, even once another user has pulled it again.
    object().RenewHandle();
    RenewHandle();
    if (IPool* pool = pool_.get()) pool->Push(*this);
}

} // namespace game
