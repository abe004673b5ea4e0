#pragma once
// State: one state of a machine. Game code derives from it and overrides what it
// needs. A state owns its transitions; the list order is the evaluation order.
//
// While current: Tick() every frame in which no transition fired, FixedTick()
// every physics step. Entering: OnStateEnter(), then InitializeTransitions().
// Leaving: OnStateExit(), then DeInitializeTransitions().

#include "statemachine/IStateTransition.h"

#include <memory>
#include <vector>

namespace StateMachine {

class State {
public:
    virtual ~State() = default;

    virtual void Tick() {}
    virtual void FixedTick() {}
    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}
    // Initialises each transition's condition, in list order.
    virtual void InitializeTransitions();
    // De-initialises each transition's condition, in list order. When a transition
    // is no longer listed after its de-initialisation (a subscriber of its
    // notification removed it), the pass starts again over the changed list.
    virtual void DeInitializeTransitions();

    // Appends `transition` (evaluated after those already listed).
    void AddTransition(std::shared_ptr<IStateTransition> transition);
    // Removes `transition` when listed; nothing otherwise.
    void RemoveTransition(const IStateTransition& transition);
    // Starts a new, empty list. Safe inside Tick() or a condition: the machine's
    // evaluation in progress keeps what it is reading alive.
    void RemoveTransitions();

    const std::vector<std::shared_ptr<IStateTransition>>& Transitions() const {
        return transitions_;
    }

private:
    bool Lists(const IStateTransition& transition) const;

    std::vector<std::shared_ptr<IStateTransition>> transitions_;
};

} // namespace StateMachine
