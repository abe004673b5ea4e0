#pragma once
// FlyingFactory<T>: a factory whose instances are made ready to fly. Each new
// instance's object gets its ParaFlight when it is made (at load, for a pool
// filled in advance), so its first flight adds no component in play.

#include "game/pooling/IFactory.h"
#include "game/pooling/ParaMoveScript.h"

#include <memory>

namespace game {

template <class T> class FlyingFactory : public IFactory<T> {
public:
    explicit FlyingFactory(std::unique_ptr<IFactory<T>> maker) : maker_(std::move(maker)) {}

    T* CreatePoolObject() override {
        T* t = maker_->CreatePoolObject();
        if (t) ParaMoveScript::PrepareFlight(t->object());
        return t;
    }

private:
    std::unique_ptr<IFactory<T>> maker_;
};

} // namespace game
