/*
 * Pairs one target state with a shared condition, and passes the machine's set-up and reset calls
 * on to that condition.
 */
#include "statemachine/StateTransition.h"

#include "platform/core/Assert.h"

namespace StateMachine {

StateTransition::StateTransition(State& stateTo, std::shared_ptr<StateCondition> condition)
    : stateTo_(&stateTo), condition_(std::move(condition)) {
    PLATFORM_ASSERT(condition_, "StateTransition needs a condition");
}

void StateTransition::InitializeCondition() {
    condition_->InitializeCondition();
}

void StateTransition::DeInitializeCondition() {
    condition_->DeInitializeCondition();
    // A subscriber may take this very transition out of its state's list.
    if (transitionDeInitialized.HasSubscribers()) transitionDeInitialized.Invoke();
}

} // namespace StateMachine
