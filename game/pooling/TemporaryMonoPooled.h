#pragma once
// TemporaryMonoPooled: a pooled scene component that returns itself `timer`
// seconds of game time after it was pulled. Deactivating its object cancels the
// pending return, so an instance returned early is not returned twice.
//
// The wait is a delayed call of the engine's TweenService when there is one
// (its records are pooled, so a pull allocates nothing once warmed up), else a
// timed routine.

#include "game/pooling/IPool.h"
#include "game/pooling/IPooledObject.h"

#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

namespace platform {
class TweenService;
}

namespace game {

class TemporaryMonoPooled : public platform::Component, public IPooledObject {
public:
    float timer = 0.f; // seconds before it returns itself

    // Raised with the instance just before it is deactivated and returned.
    platform::Event<TemporaryMonoPooled&> ReadyToReturnPool;

    void SetTimer(float seconds) { timer = seconds; }

    void ReturnToPool() override;
    void SetParentPool(IPool& parent) override { pool_ = parent.handle(); }
    // Activates the object; when it is then active in the scene, starts the return timer.
    void Initialize() override;

    void Awake() override;
    // Stops the pending return: the object was deactivated (or returned).
    void OnDisable() override;

protected:
    platform::TweenService* tweens_ = nullptr; // the engine's, found when it wakes

private:
    platform::Routine ReturnAfterTimer();
    platform::Handle<IPool> pool_;
    platform::Tween returnCall_; // the pending return, when made with the tween service
};

} // namespace game
