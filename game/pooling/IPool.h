#pragma once
// Pools hand out reusable scene objects instead of creating and destroying them.

#include "platform/core/Handle.h"

namespace game {

class IPooledObject;

// What a pooled object knows of its pool: where to go back to.
class IPool {
public:
    virtual ~IPool() = default;
    // Puts an instance back; called by the instance's ReturnToPool, not by users.
    virtual void Push(IPooledObject& pooledObject) = 0;

    // A weak reference that reads empty once the pool is gone, so an instance
    // that outlives its pool (scene teardown order) never returns into freed memory.
    platform::Handle<IPool> handle() { return platform::Handle<IPool>(this, life_.block()); }

private:
    platform::detail::LifeToken life_;
};

template <class T> class IPoolOf : public IPool {
public:
    // An activated instance; the pool never refuses.
    virtual T* Pull() = 0;
};

} // namespace game
