#pragma once
// A transition pairs a target state with a condition. The machine reads StateTo()
// once per firing.

#include <memory>

namespace StateMachine {

class State;
class StateCondition;

class IStateTransition {
public:
    virtual ~IStateTransition() = default;

    // Forwarded to the condition when the owning state is entered / left.
    virtual void InitializeCondition() = 0;
    virtual void DeInitializeCondition() = 0;
    virtual State& StateTo() = 0;
    virtual StateCondition& Condition() = 0;
};

} // namespace StateMachine
