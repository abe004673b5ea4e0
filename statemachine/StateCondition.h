#pragma once
// StateCondition: what guards a transition. While the owning state is current the
// machine calls Tick() and then IsConditionSatisfied() once per frame, in list
// order, until one condition holds. InitializeCondition() runs when the state is
// entered (after its enter code), DeInitializeCondition() when it is left; timed
// conditions reset there, so every stay in a state starts from full time.

namespace StateMachine {

class StateCondition {
public:
    virtual ~StateCondition() = default;

    virtual bool IsConditionSatisfied() = 0;
    virtual void Tick() {}
    virtual void InitializeCondition() {}
    virtual void DeInitializeCondition() {}
};

} // namespace StateMachine
