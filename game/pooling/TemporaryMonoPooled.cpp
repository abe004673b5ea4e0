#include "game/pooling/TemporaryMonoPooled.h"

namespace game {

void TemporaryMonoPooled::Initialize() {
    if (isBeingDestroyed()) return;
    object().SetActive(true);
    // Under an inactive container the object stays out until returned by hand.
    if (object().activeInHierarchy()) StartRoutine(ReturnAfterTimer());
}

platform::Routine TemporaryMonoPooled::ReturnAfterTimer() {
    co_await platform::WaitSeconds{timer};
    ReturnToPool();
}

void TemporaryMonoPooled::ReturnToPool() {
    ReadyToReturnPool.Invoke(*this);
    object().SetActive(false);
    if (IPool* pool = pool_.get()) pool->Push(*this);
}

} // namespace game
