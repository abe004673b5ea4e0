#pragma once
// CharacterControllerSystem: the player character. It owns the main state
// machine (idle, move, car) and the attack sub-machine, and ticks them from its
// own engine callbacks, not from the framework's:
//
//   every rendered frame (Update), unless paused:  main machine FixedTick()
//                                                  (the move state's steering,
//                                                  then the sub-machine's)
//   every physics step (FixedUpdate), unless paused: main machine Tick()
//                                                  (sub-machine first, then the
//                                                  transitions or the state's Tick)
//
// So transitions (idle <-> move, the attack kinds) and the driving of a car run
// per physics step, and steering runs per rendered frame. A released stick
// stops steering at once; the switch to idle waits for the next physics step.
//
// Main machine:   idle -> move when the stick is pushed, move -> idle when it is
//                 released (physics steps); ToCar: any -> car; LeaveCar or
//                 IsPaused = true: any -> idle. The car state has no transitions.
// Attack machine: rest -> wood / stone / wheat attack when the reach list is
//                 not empty, the main machine is not in the car, and the last
//                 target that entered is of that kind (checked in that order);
//                 each attack -> rest once the list is empty, and any -> rest
//                 when IsPaused is set. Another kind is reached only through rest.
//
// Pause: IsPaused = true stores the flag and switches to idle at once (leaving a
// car) and the attack machine to rest (ending a running attack: tool hidden,
// attack flag off); false only clears it, ticking then resumes from idle and
// rest. While paused neither machine is ticked, so no attack starts.

#include "game/character/CharacterAnimationController.h"
#include "game/character/CharacterAttackListener.h"
#include "game/character/CharacterAttackState.h"
#include "game/character/CharacterCarState.h"
#include "game/character/CharacterConfigurations.h"
#include "game/character/CharacterIdleState.h"
#include "game/character/CharacterMoveState.h"
#include "game/character/ICar.h"

#include "framework/GameSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/AssetRef.h"
#include "platform/ui/Button.h"
#include "statemachine/State.h"
#include "statemachine/StateMachine.h"

#include <array>
#include <memory>

namespace game {

class CharacterControllerSystem : public Corvane::GameSystemOf<CharacterControllerSystem> {
public:
    // --- Designer fields (scene references).
    platform::Handle<CharacterAttackListener> characterAttackListener; // the reach trigger's list
    platform::Handle<platform::Animator> characterAnimator;
    platform::AssetRef<CharacterConfigurations> characterConfigurations;
    platform::Handle<platform::Rigidbody> rigidbody; // its transform is the player
    platform::Handle<platform::Joystick> joystick;
    platform::Handle<platform::Button> leaveCarButton; // its click calls LeaveCar

    // --- Operations.
    // The player's transform (the rigid body's).
    platform::Transform& Player() const { return rigidbody->transform(); }
    bool IsPaused() const { return isPaused; }
    void SetIsPaused(bool paused);
    // False exactly while seated in a car.
    bool IsCanBeSittingOnCar() const;
    // Seats the player in `car` (any state -> car).
    void ToCar(ICar& car);
    // Raised by ToCar once the player sits in `car`.
    platform::Event<ICar&> OnCarEntered;
    // Back to idle (from any state); the leave-car button's click.
    void LeaveCar();

    // --- Read-outs.
    StateMachine::StateMachine* mainMachine() const { return m_stateMachine.get(); }
    StateMachine::IStateMachine* attackMachine() const {
        return m_stateMachine ? m_stateMachine->subStateMachine() : nullptr;
    }
    StateMachine::State* idleState() const { return idleState_.get(); }
    StateMachine::State* moveState() const { return moveState_.get(); }
    StateMachine::State* carState() const { return characterCarState.get(); }
    StateMachine::State* restAttackState() const { return restState_.get(); }
    // The attack state of a kind.
    StateMachine::State* attackState(Corvane::AttackType kind) const;
    CharacterAnimationController* animationController() const {
        return m_animationController.get();
    }

    // --- Callbacks.
    // Stores itself in GameData.characterControllerSystem, builds both machines.
    void OnInit() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool IsInCarState() const;
    bool CanStartAttack(Corvane::AttackType kind) const;
    int AmountAttackTargets() const;
    void BuildAttackMachine();

    std::unique_ptr<CharacterAnimationController> m_animationController;
    std::unique_ptr<StateMachine::StateMachine> m_stateMachine;
    std::unique_ptr<CharacterCarState> characterCarState;
    std::unique_ptr<CharacterIdleState> idleState_;
    std::unique_ptr<CharacterMoveState> moveState_;
    std::unique_ptr<StateMachine::State> restState_;
    // Wood, stone, wheat, indexed by AttackType.
    std::array<std::unique_ptr<CharacterAttackState>, 3> attackStates_;
    platform::SubscriptionId leaveCarListener_;
    bool isPaused = false;
};

} // namespace game
