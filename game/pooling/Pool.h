#pragma once
// Pool<T>: idle instances made by a factory, handed out front first and put back
// at the end, so instances are reused oldest-returned first. Demand beyond the
// idle count creates new instances, which stay in the pool after their return;
// instances are never destroyed by the pool.
//
// T is a component class (instances live in the scene and the pool keeps weak
// handles: one destroyed elsewhere is skipped) or a plain class (the pool owns it).

#include "game/pooling/IFactory.h"
#include "game/pooling/IPool.h"
#include "game/pooling/IPooledObject.h"

#include "platform/core/Component.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace game {

template <class T> class Pool : public IPoolOf<T> {
    static_assert(std::is_base_of_v<IPooledObject, T>, "pooled classes implement IPooledObject");

public:
    // Pre-creates `amountObject` idle instances. The idle list has room for them
    // all, so pulling and returning up to that many never grows it.
    Pool(std::unique_ptr<IFactory<T>> factory, int amountObject) : factory_(std::move(factory)) {
        if (amountObject > 0) idle_.reserve(static_cast<std::size_t>(amountObject));
        for (int i = 0; i < amountObject; ++i)
            if (T* t = NewPoolObject()) idle_.push_back(Keep(t));
    }

    T* Pull() override {
        DropDead();
        if (idle_.empty()) {
            T* fresh = NewPoolObject();
            if (!fresh) return nullptr;
            idle_.push_back(Keep(fresh));
        }
        T* first = Get(idle_.front());
        // Initialise before taking it off the list, as the order matters when
        // an instance returns itself at once: its push lands at the end.
        first->Initialize();
        for (auto it = idle_.begin(); it != idle_.end(); ++it)
            if (Get(*it) == first) {
                idle_.erase(it);
                break;
            }
        return first;
    }

    void Push(IPooledObject& pooledObject) override {
        if (T* t = dynamic_cast<T*>(&pooledObject)) idle_.push_back(Keep(t));
    }

    std::size_t idleCount() const { return idle_.size(); }
    std::size_t createdCount() const { return created_; }

private:
    static constexpr bool kComponent = std::is_base_of_v<platform::Component, T>;
    using Slot = std::conditional_t<kComponent, platform::Handle<T>, T*>;

    static Slot Keep(T* t) {
        if constexpr (kComponent)
            return platform::MakeHandle(t);
        else
            return t;
    }
    static T* Get(const Slot& s) {
        if constexpr (kComponent)
            return s.get();
        else
            return s;
    }
    void DropDead() {
        if constexpr (kComponent) std::erase_if(idle_, [](const Slot& s) { return !s; });
    }

    T* NewPoolObject() {
        T* t = factory_->CreatePoolObject();
        if (!t) return nullptr;
        if constexpr (!kComponent) owned_.emplace_back(t);
        ++created_;
        t->SetParentPool(*this);
        return t;
    }

    std::unique_ptr<IFactory<T>> factory_;
    std::vector<Slot> idle_;                // front = next to hand out
    std::vector<std::unique_ptr<T>> owned_; // plain instances only
    std::size_t created_ = 0;
};

} // namespace game
