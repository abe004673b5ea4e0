#pragma once
// Injected<T>: a system field that Bootstrap's injection fills.
//
// Injection walks every field a system declares this way (its own and those of
// its base classes) and offers it each injected object in list order; the field
// takes every object whose class is T or derives from T, so when several fit,
// the last one in the list stays. A field that nothing fits keeps its value.
//
//     class ShopSystem : public GameSystemOf<ShopSystem> {
//         Injected<ShopConfiguration> settings{this};
//     };
//
// A field of a component class (a UI screen) holds a weak handle; other objects
// (records, assets) are owned by Bootstrap for the whole scene.

#include "framework/IInjectable.h"

#include "platform/core/Component.h"

#include <type_traits>

namespace Corvane {

class GameSystem;

class InjectionSlot {
public:
    // Takes `item` when its class fits; answers whether it did.
    virtual bool Accept(IInjectable& item) = 0;

protected:
    explicit InjectionSlot(GameSystem* owner);
    ~InjectionSlot() = default;
    InjectionSlot(const InjectionSlot&) = delete;
    InjectionSlot& operator=(const InjectionSlot&) = delete;
};

template <class T> class Injected final : public InjectionSlot {
public:
    explicit Injected(GameSystem* owner) : InjectionSlot(owner) {}

    T* get() const {
        if constexpr (kIsComponent)
            return handle_.get();
        else
            return value_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Sets the field by hand (tests, tools); injection overwrites it.
    void Set(T* value) {
        if constexpr (kIsComponent)
            handle_ = platform::MakeHandle(value);
        else
            value_ = value;
    }

    bool Accept(IInjectable& item) override {
        T* fit = dynamic_cast<T*>(&item);
        if (!fit) return false;
        Set(fit);
        return true;
    }

private:
    static constexpr bool kIsComponent = std::is_base_of_v<platform::Component, T>;
    T* value_ = nullptr;
    platform::Handle<T> handle_;
};

} // namespace Corvane
