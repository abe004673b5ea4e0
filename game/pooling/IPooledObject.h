#pragma once

namespace game {

class IPool;

class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void ReturnToPool() = 0;
    virtual void Initialize() = 0;
    // Remembers the owning pool.
    virtual void SetParentPool(IPool& parent) = 0;
};

} // namespace game
