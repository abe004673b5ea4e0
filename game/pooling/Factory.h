#pragma once
// Factory<T>: makes plain (non-scene) instances from stored constructor arguments.

#include "game/pooling/IFactory.h"

#include <tuple>

namespace game {

template <class T, class... Args> class Factory : public IFactory<T> {
public:
    explicit Factory(Args... args) : args_(std::move(args)...) {}
    T* CreatePoolObject() override {
        return std::apply([](const Args&... a) { return new T(a...); }, args_);
    }

private:
    std::tuple<Args...> args_;
};

} // namespace game
