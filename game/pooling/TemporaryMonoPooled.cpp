/*
 * Runs one use of a pooled object: Initialize activates it and starts the wait, and ReturnToPool
 * announces the return, deactivates the object and pushes it to its pool.
 */
#include "game/pooling/TemporaryMonoPooled.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace game {

void TemporaryMonoPooled::Awake() {
    tweens_ = engine().GetService<platform::TweenService>();
}

void TemporaryMonoPooled::Initialize() {
    if (isBeingDestroyed()) return;
    object().SetActive(true);
    // Under an inactive container the object stays out until returned by hand.
    if (!object().activeInHierarchy()) return;
    if (tweens_) {
        returnCall_ = tweens_
                          ->DelayedCall(timer,
                                        [this] {
                                            // Cleared before the return, whose SetActive(false)
                                            // leads to OnDisable: that then stops an empty tween,
                                            // not the call still running.
                                            returnCall_ = platform::Tween();
                                            ReturnToPool();
                                        })
                          .BindTo(object());
    } else {
        StartRoutine(ReturnAfterTimer());
    }
}

void TemporaryMonoPooled::OnDisable() {
    returnCall_.Stop();
    returnCall_ = platform::Tween();
}

platform::Routine TemporaryMonoPooled::ReturnAfterTimer() {
    co_await platform::WaitSeconds{timer};
    ReturnToPool();
}

void TemporaryMonoPooled::ReturnToPool() {
    ReadyToReturnPool.Invoke(*this);
    object().SetActive(false);
    object().RenewHandle(); // as MonoPooled: the last use's handles read empty
    // Must come before Push: the pool keeps a handle made there, and renewing afterwards would
    // empty that slot, so the next Pull would drop it.
    RenewHandle();
    if (IPool* pool = pool_.get()) pool->Push(*this);
}

} // namespace game
