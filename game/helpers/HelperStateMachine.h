#pragma once
// HelperStateMachine: a worker helper. It looks for the nearest resource of its
// kind, walks to it on the navigation mesh, strikes it until it is gone (the
// pieces fly to the helper and land on HelperStack), then walks to its
// container and empties the load into it. With the container full it walks to
// its free spot and cheers until the container has room again.
//
// The machine is built when the helper wakes and starts searching. Its states
// and their transitions, each list in the order it is tested (the first that
// holds is taken):
//
// clang-format off
//   idle                        -> searching            after 1 s in idle
//                               -> moveToContainer      carrying, container not full
//                               -> moveToStartPosition  carrying, container full
//   moveToStartPosition         -> happy                at the free spot
//                               -> moveToContainer      container not full
//   happy                       -> moveToContainer      container not full
//   moveToContainer             -> idle                 at the container: the load is
//                                                       delivered as part of the test
//                               -> moveToStartPosition  container full
//   attack                      -> idle                 the worked resource is gone or
//                                                       no longer active in the scene
//   moveToResource              -> attack               at the resource
//                               -> idle                 the resource is gone or inactive
//   searching                   (none: StartAttackState leaves it once a target is found)
// clang-format on
//
// A loaded helper therefore always delivers before it searches again (the
// timed condition cannot hold on its first tick in idle). Walking states stop
// within 2 m of their target; "full" means the contents are at least the
// container's maximum.
//
// Cost: the machine ticks once per frame. A helper cheering at a full container
// has nothing to do until the container's contents change: it sleeps, with its
// searcher, and the container's change notice wakes both.
//
// This is the concrete helper behind game::HelperStateMachine (what its attack
// controller needs) and IHelperStack (what the pieces it knocks off need).

#include "game/character/CharacterAnimationController.h"
#include "game/character/HelperStateMachine.h"
#include "game/resources/IHelperStack.h"

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/AssetRef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {
class Animator;
class NavAgent;
} // namespace platform

namespace StateMachine {
class State;
class StateMachine;
} // namespace StateMachine

namespace game {
class ResourceContainer;
}

namespace game::helpers {

class HelperAnimationState;
class HelperAttackState;
class HelperConfiguration;
class HelperMovementState;
class HelperTargetSearcher;
class HelperTargetSearcherState;

class HelperStateMachine : public ::game::HelperStateMachine, public IHelperStack {
public:
    // Fixed by the helper's rules, not by the scene.
    static constexpr float kStopDistance = 2.f; // metres, how near a walk ends
    static constexpr float kIdleSeconds = 1.f;  // empty-handed pause before searching again

    // --- Designer fields.
    platform::Handle<platform::SceneObject>
        freeTarget; // where it waits while the container is full
    platform::Handle<platform::NavAgent> navMeshAgent;
    platform::Handle<platform::Animator> animator;
    platform::Handle<HelperTargetSearcher> helperTargetSearcher;
    platform::Handle<ResourceContainer> resourceContainer;       // where the load goes
    platform::AssetRef<HelperConfiguration> helperConfiguration; // its own values

    // --- Run-time state.
    platform::Handle<platform::SceneObject> AttackObject; // the resource worked on, or none
    std::int32_t HelperStack = 0;                         // resources carried

    // The configuration in force: the upgrade system's tutorial configuration
    // while the helper tutorial runs (GameData.IsTurorialHelper), else its own.
    const HelperConfiguration* CurrentHelperConfiguration() const;
    // Replaces its own configuration (read at the next walk or strike).
    void SetCurrentHelperConfiguration(platform::AssetRef<HelperConfiguration> configuration);

    // Walks to `attackObject` and strikes it: the machine switches at once.
    void StartAttackState(platform::Handle<platform::SceneObject> attackObject);

    // The current state's name (idle, moveToStartPosition, happy,
    // helperTargetSearcherState, helperMovementState, helperAttackState,
    // helperMoveToContainer); empty before the machine is built.
    std::string_view CurrentStateName() const;
    // True when the container holds at least its maximum (or there is none).
    bool ContainerFull() const;

    // --- game::HelperStateMachine and IHelperStack.
    float CurrentHelperDamage() const override;
    void AddToHelperStack(std::int32_t amount) override;

    // --- Engine callbacks.
    // Makes the animation controller and the machine, which starts searching.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    HelperStateMachine();
    ~HelperStateMachine() override;

private:
    void Build();
    bool Carrying() const { return HelperStack != 0; }
    bool AttackObjectGone() const;
    bool DeliverWhenThere();
    void SleepWhileWaiting();
    void Wake();

    std::optional<CharacterAnimationController> characterAnimationController_;
    std::unique_ptr<StateMachine::State> idleState_;
    std::unique_ptr<HelperMovementState> moveToStartPosition_;
    std::unique_ptr<HelperAnimationState> happyState_;
    std::unique_ptr<HelperTargetSearcherState> helperTargetSearcherState_;
    std::unique_ptr<HelperMovementState> helperMovementState_;
    std::unique_ptr<HelperAttackState> helperAttackState_;
    std::unique_ptr<HelperMovementState> helperMoveToContainer_;
    std::unique_ptr<StateMachine::StateMachine> stateMachine_;

    platform::Handle<ResourceContainer> watchedContainer_; // whose change notice wakes it
    platform::SubscriptionId containerListener_{};
};

} // namespace game::helpers
