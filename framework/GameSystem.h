#pragma once
// GameSystem: the base of every gameplay system, a scene component that receives
// the framework callbacks of IGameSystem (see there for when each runs). A system
// overrides only the callbacks it needs; the framework calls a system only for
// the callbacks its class overrides, decided at compile time.
//
// Every concrete system class derives through GameSystemOf, naming itself, and
// overrides its callbacks in a public section (the override test names them
// from outside the class):
//
//     class WeaponSystem : public GameSystemOf<WeaponSystem> {
//     public:
//         void OnInit() override;
//     };
//     // A system built on another system class names that class as the base:
//     class TutorialWeaponSystem : public GameSystemOf<TutorialWeaponSystem, WeaponSystem> {};
//
// (The framework tests compile this example as it stands here.)
//
// `player`, `config` and `game` are set by injection before the first callback;
// a system never sets them itself and has no constructor logic.

#include "framework/GameData.h"
#include "framework/IGameSystem.h"
#include "framework/IInjectable.h"
#include "framework/Injected.h"
#include "framework/PlayerData.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Corvane {

class GameSystem : public platform::Component, public IGameSystem {
public:
    // Empty by default. Declared in this order on purpose (the framework does not
    // depend on it).
    void OnCustomTick() override {}
    void OnFixedUpdate() override {}
    void OnGameEnd() override {}
    void OnGameStart() override {}
    void OnInit() override {}
    void OnLateUpdate() override {}
    void OnStateEnter() override {}
    void OnStateExit() override {}
    void OnUpdate() override {}

    // Bits (CallbackBit) of the callbacks this system's class overrides.
    virtual std::uint16_t overriddenCallbacks() const = 0;
    // The class whose overrides were detected; equals the object's class unless
    // a class derived from a system without naming itself through GameSystemOf.
    virtual const std::type_info& detectedClass() const = 0;

    bool IsOverride(SystemCallback callback) const {
        return (overriddenCallbacks() & CallbackBit(callback)) != 0;
    }

    // Every injectable field of this system, its own and inherited ones.
    const std::vector<InjectionSlot*>& injectionSlots() const { return injectionSlots_; }

protected:
    GameSystem() = default;

private:
    friend class InjectionSlot;
    std::vector<InjectionSlot*> injectionSlots_; // registered by the fields themselves

protected:
    Injected<PlayerData> player{this}; // the persisted player record
    Injected<GameConfig> config{this}; // the project configuration asset
    Injected<GameData> game{this};     // shared references of this run
};

// Whether a system takes part in the game: it is enabled and its object is
// active in the scene. Bootstrap registers (and injects) exactly these, and a
// game state collects only these, so no system is called without its fields.
inline bool IsActiveSystem(const GameSystem& system) {
    return system.enabled() && system.object().activeInHierarchy();
}

// Compile-time facts about a system class: a callback counts as overridden when
// name lookup of it in T finds a declaration in a class other than GameSystem
// (T itself or any class between T and GameSystem).
template <class T> struct GameSystemTraits {
    template <class M> static constexpr bool Declared(M) {
        return !std::is_same_v<M, void (GameSystem::*)()>;
    }
    static constexpr std::uint16_t Callbacks() {
        std::uint16_t bits = 0;
        if constexpr (Declared(&T::OnGameStart)) bits |= CallbackBit(SystemCallback::OnGameStart);
        if constexpr (Declared(&T::OnStateEnter)) bits |= CallbackBit(SystemCallback::OnStateEnter);
        if constexpr (Declared(&T::OnInit)) bits |= CallbackBit(SystemCallback::OnInit);
        if constexpr (Declared(&T::OnUpdate)) bits |= CallbackBit(SystemCallback::OnUpdate);
        if constexpr (Declared(&T::OnLateUpdate)) bits |= CallbackBit(SystemCallback::OnLateUpdate);
        if constexpr (Declared(&T::OnFixedUpdate))
            bits |= CallbackBit(SystemCallback::OnFixedUpdate);
        if constexpr (Declared(&T::OnCustomTick)) bits |= CallbackBit(SystemCallback::OnCustomTick);
        if constexpr (Declared(&T::OnStateExit)) bits |= CallbackBit(SystemCallback::OnStateExit);
        if constexpr (Declared(&T::OnGameEnd)) bits |= CallbackBit(SystemCallback::OnGameEnd);
        return bits;
    }
};

template <class Self, class Base = GameSystem> class GameSystemOf : public Base {
    static_assert(std::is_base_of_v<GameSystem, Base>, "GameSystemOf's base must be a system");

public:
    std::uint16_t overriddenCallbacks() const override {
        return GameSystemTraits<Self>::Callbacks();
    }
    const std::type_info& detectedClass() const override { return typeid(Self); }
};

} // namespace Corvane
