#pragma once
// TemporaryMonoPooled: a pooled scene component that returns itself `timer`
// seconds of game time after it was pulled. Deactivating its object cancels the
// pending return, so an instance returned early is not returned twice.

#include "game/pooling/IPool.h"
#include "game/pooling/IPooledObject.h"

#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"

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

private:
    platform::Routine ReturnAfterTimer();
    platform::Handle<IPool> pool_;
};

} // namespace game
