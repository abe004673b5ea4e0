/*
 * Builds the player's main and attack machines and feeds them from the engine callbacks and the
 * public requests to pause, enter a car or leave it. OnInit has to run before ToCar, since it
 * creates the states and the machine, with the attack machine hung under the main one. The
 * transition conditions poll the joystick and the reach listener each time they are evaluated, so
 * no input event has to be delivered here. The states share one animation controller by reference,
 * so it must outlive them.
 */
#include "game/character/CharacterControllerSystem.h"

#include "platform/core/Assert.h"
#include "statemachine/StateTransition.h"
#include "statemachine/conditions/FuncCondition.h"

namespace game {

using Corvane::AttackType;
using StateMachine::StateTransition;
using StateMachine::Conditions::FuncCondition;

void CharacterControllerSystem::Awake() {
    // Made before any framework callback, for the states built at OnInit.
    if (!m_animationController && characterAnimator)
        m_animationController =
            std::make_unique<CharacterAnimationController>(characterAnimator.get());
}

void CharacterControllerSystem::OnInit() {
    // The move state keeps a reference to this asset, so it has to be set before the states are
    // built.
    PLATFORM_ASSERT(characterConfigurations.get() != nullptr,
                    "CharacterControllerSystem: characterConfigurations is not set");
    game->characterControllerSystem = handleAs<CharacterControllerSystem>();
    if (!m_animationController)
        m_animationController =
            std::make_unique<CharacterAnimationController>(characterAnimator.get());

    moveState_ = std::make_unique<CharacterMoveState>(rigidbody, *characterConfigurations, joystick,
                                                      *m_animationController);
    idleState_ = std::make_unique<CharacterIdleState>(*m_animationController);
    characterCarState =
        std::make_unique<CharacterCarState>(engine(), *m_animationController, rigidbody);

    auto stickPushed = [this] {
        // A missing joystick counts as a released stick, so the move state falls back to idle
        // instead of staying active without input.
        const platform::Joystick* stick = joystick.get();
        return stick && !IsJoystickZero(stick->Direction());
    };
    idleState_->AddTransition(std::make_shared<StateTransition>(
        *moveState_, std::make_shared<FuncCondition>(stickPushed)));
    moveState_->AddTransition(std::make_shared<StateTransition>(
        *idleState_, std::make_shared<FuncCondition>([stickPushed] { return !stickPushed(); })));

    m_stateMachine = std::make_unique<StateMachine::StateMachine>(*idleState_);
    // This comes after the main machine is created, because the attack machine is attached to it
    // as its sub-machine.
    BuildAttackMachine();
}

void CharacterControllerSystem::BuildAttackMachine() {
    restState_ = std::make_unique<StateMachine::State>();
    attackStates_[static_cast<std::size_t>(AttackType::Wood)] =
        std::make_unique<CharacterAttackState>(engine(), *m_animationController,
                                               CharacterAnimationType::WoodenAttack,
                                               AttackType::Wood);
    attackStates_[static_cast<std::size_t>(AttackType::Wheat)] =
        std::make_unique<CharacterAttackState>(engine(), *m_animationController,
                                               CharacterAnimationType::WheatAttack,
                                               AttackType::Wheat);
    attackStates_[static_cast<std::size_t>(AttackType::Stone)] =
        std::make_unique<CharacterAttackState>(engine(), *m_animationController,
                                               CharacterAnimationType::StoneAttack,
                                               AttackType::Stone);

    // All three slots are filled by now, which both loops need, as they dereference each one. The
    // condition captures kind by value because it outlives the loop variable.
    for (AttackType kind : {AttackType::Wood, AttackType::Stone, AttackType::Wheat})
        restState_->AddTransition(std::make_shared<StateTransition>(
            *attackStates_[static_cast<std::size_t>(kind)],
            std::make_shared<FuncCondition>([this, kind] { return CanStartAttack(kind); })));
    // Only an empty list ends an attack. If a stone target enters during a wood attack,
    // LastAttackType changes but the wood attack goes on until nothing is in reach.
    for (auto& attack : attackStates_)
        attack->AddTransition(std::make_shared<StateTransition>(
            *restState_,
            std::make_shared<FuncCondition>([this] { return AmountAttackTargets() == 0; })));

    m_stateMachine->CreateSubStateMachine(*restState_);
}

int CharacterControllerSystem::AmountAttackTargets() const {
    const CharacterAttackListener* listener = characterAttackListener.get();
    return listener ? listener->AmountAttackTargets() : 0;
}

bool CharacterControllerSystem::CanStartAttack(AttackType kind) const {
    // The count is tested first because it is 0 when the listener is missing; that is what lets
    // the last operand dereference the handle without a check of its own.
    return AmountAttackTargets() != 0 && !IsInCarState() &&
           characterAttackListener->LastAttackType == kind;
}

bool CharacterControllerSystem::IsInCarState() const {
    // States are compared by address, so the answer is false until OnInit has built the machine.
    return m_stateMachine && &m_stateMachine->CurrentState() == characterCarState.get();
}

bool CharacterControllerSystem::IsCanBeSittingOnCar() const {
    return !IsInCarState();
}

StateMachine::State* CharacterControllerSystem::attackState(AttackType kind) const {
    // The kind is used directly as an index, so its value must lie in 0 to 2.
    return attackStates_[static_cast<std::size_t>(kind)].get();
}

void CharacterControllerSystem::SetIsPaused(bool paused) {
    isPaused = paused;
    if (!paused || !m_stateMachine) return;
    // Switching to idle runs the exit of the current state, so a pause during a ride also unseats
    // the player and stops the car.
    m_stateMachine->SetState(*idleState_);
    // The attack ends too, as leaving its state does (tool hidden, attack flag
    // cleared), so the attack clip's hit frames strike nothing while paused.
    StateMachine::IStateMachine* attack = m_stateMachine->subStateMachine();
    // An attack machine already at rest is left alone, so pausing without a running attack does
    // not switch its state.
    if (attack && &attack->CurrentState() != restState_.get()) attack->SetState(*restState_);
}

void CharacterControllerSystem::ToCar(ICar& car) {
    PLATFORM_ASSERT(m_stateMachine != nullptr,
                    "CharacterControllerSystem::ToCar: called before the system's OnInit");
    // The car must be set before the switch, since the car state picks it up on entry.
    characterCarState->SetCar(car);
    m_stateMachine->SetState(*characterCarState);
    OnCarEntered.Invoke(car);
}

void CharacterControllerSystem::LeaveCar() {
    if (m_stateMachine) m_stateMachine->SetState(*idleState_);
}

void CharacterControllerSystem::OnEnable() {
    if (platform::Button* button = leaveCarButton.get())
        leaveCarListener_ = button->AddListener([this] { LeaveCar(); });
}

void CharacterControllerSystem::OnDisable() {
    if (platform::Button* button = leaveCarButton.get()) button->RemoveListener(leaveCarListener_);
    leaveCarListener_ = {};
}

void CharacterControllerSystem::Update() {
    if (!isPaused && m_stateMachine) m_stateMachine->FixedTick();
}

void CharacterControllerSystem::FixedUpdate() {
    if (!isPaused && m_stateMachine) m_stateMachine->Tick();
}

} // namespace game
