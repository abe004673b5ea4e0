#pragma once
// Component: the unit of behaviour on a scene object.
//
// Life of a component (all on the main thread):
// clang-format off
//   Awake        once, when its object is first active in the scene (at scene load every
//                Awake of the scene runs before any Start); a class with `static constexpr
//                bool kAwakeAtLoad = true` made during a load (a scene, a template copy)
//                awakes at its end even on an inactive object
//   OnEnable     right after Awake if enabled, then each time it becomes live again
//   Start        once, at the start of the next frame after it first became live,
//                always before its first Update
//   FixedUpdate  every physics step while live
//   Update       every frame while live
//   LateUpdate   every frame while live, after routines, animators and tweens
//   OnDisable    each time it stops being live, and before destruction
//   OnDestroy    when it or its object is removed (only if it was awoken)
//   OnTriggerEnter / OnTriggerExit   trigger contacts, while its object is active
//   OnObjectChanged  while it watches its object (WatchObject): its object's world
//                pose may have changed, or its layer did
// clang-format on
//
// "Live" means enabled and its object active in the scene. Within each phase,
// components run by their class's execution order (a `static constexpr int
// kExecutionOrder` on the class, default 0; lower first), then in scene order.
//
// A sleeping component (SetSleeping) is passed over by FixedUpdate, Update and
// LateUpdate at no cost; everything else goes on as usual. See
// docs/engine-lifecycle.md for who puts a component to sleep and who wakes it.
//
// The callbacks are public so the engine can tell at compile time which ones a
// class overrides (only those are called); they are meant to be called by the
// engine only.

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace platform {

class Collider;
class Engine;
class Scene;
class SceneObject;
class Transform;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // --- Engine callbacks (see the table above).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Runs inside the transform or layer change that caused it (possibly in the
    // middle of a hierarchy walk): note the change, change nothing in the scene.
    virtual void OnObjectChanged() {}

    // --- Where it lives.
    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    // --- Enabled flag and liveness.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the scene (OnEnable has run, OnDisable not since).
    bool isLive() const { return live_; }
    bool isStarted() const { return started_; }
    bool isAwake() const { return awoken_; }
    // Destroy() was called and the removal is pending or done.
    bool isBeingDestroyed() const { return destroyRequested_; }

    int executionOrder() const { return executionOrder_; }

    // --- Sleeping. While asleep it gets no FixedUpdate, Update or LateUpdate and
    // costs nothing per frame; a component woken during a phase is called in
    // that phase if its turn has not passed yet. Liveness, Start, routines and
    // contacts are not affected, and the flag outlives disabling.
    bool isSleeping() const { return sleeping_; }
    void SetSleeping(bool sleeping);

    // --- Timed routines (see Routine.h). Starting one while the object is not
    // active in the scene logs an error and returns an empty id.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    std::size_t runningRoutines() const { return routineCount_; }

    // --- Handles.
    Handle<Component> handle() { return Handle<Component>(this, life_.block()); }
    template <class T> Handle<T> handleAs() {
        return Handle<T>(static_cast<T*>(this), life_.block());
    }
    detail::LifeBlock* lifeBlock() const { return life_.block(); }
    // Every handle taken so far to this component reads empty from now on, while it
    // lives on (see SceneObject::RenewHandle: for pooled objects).
    void RenewHandle() { life_.Renew(); }

    // Bits of the per-frame callbacks a class overrides.
    enum Callback : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    std::uint8_t callbacks() const { return callbacks_; }

protected:
    Component() = default;

    // Turns OnObjectChanged on or off for this component. A pose notice comes
    // when Transform::poseVersion moves: at the first change after the pose was
    // last read, so a watcher that reads the pose after each notice (itself or
    // through whoever it tells) hears of every change.
    void WatchObject(bool watch);

private:
    friend class SceneObject;
    friend class Scene;
    friend class RoutineScheduler;

    detail::LifeToken life_;
    SceneObject* object_ = nullptr;
    int executionOrder_ = 0;
    std::uint8_t callbacks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool awakeAtLoad_ = false; // awakes at the end of its load, active or not
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false; // callbacks done; memory goes with the removal
    bool sleeping_ = false;
    bool watching_ = false; // OnObjectChanged is on
    std::size_t routineCount_ = 0;
    // Place in the scene's per-phase lists (npos when absent) and sort key.
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t slot_[3] = {kNoSlot, kNoSlot, kNoSlot};
    std::uint64_t sequence_ = 0; // creation order, breaks ties in the start queue
};

// Compile-time facts about a component class.
template <class T> struct ComponentTraits {
    static_assert(std::is_base_of_v<Component, T>);

    static constexpr int ExecutionOrder() {
        if constexpr (requires { T::kExecutionOrder; })
            return T::kExecutionOrder;
        else
            return 0;
    }
    // The class asks for its Awake at the end of the load that made it, even on
    // an inactive object: one-time work (sizing lists from the hierarchy) is then
    // done at load rather than in the frame that first activates the object.
    static constexpr bool AwakeAtLoad() {
        if constexpr (requires { T::kAwakeAtLoad; })
            return T::kAwakeAtLoad;
        else
            return false;
    }
    // A class overrides a callback when name lookup of the member finds it in a
    // class other than Component (the class itself or any base in between).
    static constexpr std::uint8_t Callbacks() {
        std::uint8_t bits = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            bits |= Component::kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            bits |= Component::kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            bits |= Component::kLateUpdate;
        return bits;
    }
};

template <class T> Handle<T> MakeHandle(T* target) {
    if (!target) return {};
    if constexpr (requires { target->lifeBlock(); }) {
        return Handle<T>(target, target->lifeBlock());
    } else {
        // An interface: reach the component behind it.
        auto* c = dynamic_cast<Component*>(target);
        return c ? Handle<T>(target, c->lifeBlock()) : Handle<T>();
    }
}

} // namespace platform
