#include "statemachine/StateMachine.h"

#include "statemachine/StateCondition.h"

namespace StateMachine {

StateMachine::StateMachine(State& state) {
    SetState(state);
}

void StateMachine::SetState(State& state) {
    if (current_) {
        current_->OnStateExit();
        // Exit code may itself have switched the machine: de-initialise whatever
        // is current now.
        current_->DeInitializeTransitions();
    }
    current_ = &state;
    state.OnStateEnter();
    current_->InitializeTransitions();
}

void StateMachine::Tick() {
    if (sub_) sub_->Tick();

    // The list may change while conditions run (RemoveTransitions from a
    // function condition): re-read its length each step and keep the transition
    // being evaluated alive.
    const auto& transitions = current_->Transitions();
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const std::shared_ptr<IStateTransition> keep = transitions[i];
        StateCondition& condition = keep->Condition();
        condition.Tick();
        if (condition.IsConditionSatisfied()) {
            SetState(keep->StateTo());
            return;
        }
    }
    current_->Tick();
}

void StateMachine::FixedTick() {
    current_->FixedTick();
    if (sub_) sub_->FixedTick();
}

StateMachine& StateMachine::CreateSubStateMachine(State& idleState) {
    auto sub = std::make_unique<StateMachine>(idleState);
    StateMachine& ref = *sub;
    sub_ = std::move(sub);
    return ref;
}

} // namespace StateMachine
