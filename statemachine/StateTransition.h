#pragma once
// StateTransition: go to one fixed state when the condition holds.

#include "platform/core/Event.h"
#include "statemachine/IStateTransition.h"
#include "statemachine/StateCondition.h"

#include <memory>

namespace StateMachine {

class StateTransition : public IStateTransition {
public:
    // `stateTo` must outlive the transition (the machine's owner keeps its states).
    StateTransition(State& stateTo, std::shared_ptr<StateCondition> condition);

    void InitializeCondition() override;
    // The condition's de-initialisation, then transitionDeInitialized.
    void DeInitializeCondition() override;
    State& StateTo() override { return *stateTo_; }
    StateCondition& Condition() override { return *condition_; }

    // Raised after every DeInitializeCondition().
    platform::Event<> transitionDeInitialized;

private:
    State* stateTo_;
    std::shared_ptr<StateCondition> condition_;
};

} // namespace StateMachine
