#pragma once

namespace game {

// Makes new instances for a pool. Returns nullptr when it cannot (the reason is logged).
template <class T> class IFactory {
public:
    virtual ~IFactory() = default;
    virtual T* CreatePoolObject() = 0;
};

} // namespace game
