#pragma once
// StateMachine: one current state, switched by the first transition whose
// condition holds. The owner calls Tick() once per frame and FixedTick() once per
// physics step.
//
// Tick():      the sub-machine ticks first; then each transition of the current
//              state, in order: condition Tick(), then IsConditionSatisfied(); at
//              the first that holds, SetState(its StateTo()) and stop (neither the
//              old nor the new state's Tick() runs this frame). When none holds,
//              the current state's Tick().
// FixedTick(): the current state's FixedTick(), then the sub-machine's. Never
//              evaluates transitions.
// SetState():  old state's OnStateExit() and DeInitializeTransitions(); then the
//              new state's OnStateEnter() and InitializeTransitions(). Setting the
//              current state again runs all four, which restarts its timers.
//
// States are not owned: the machine's owner keeps them for the machine's life.
//
// A state's code may replace the sub-machine it runs in (its enter code calls
// the parent's CreateSubStateMachine). The replaced machine then stays alive
// until its own call that is running (Tick, FixedTick or SetState) returns, so
// the switch in progress completes on it; only then is it destroyed.

#include "statemachine/IStateMachine.h"
#include "statemachine/State.h"

#include <memory>

namespace StateMachine {

class StateMachine : public IStateMachine {
public:
    // Enters `state` at once.
    explicit StateMachine(State& state);

    State& CurrentState() const override { return *current_; }
    void SetState(State& state) override;
    void Tick() override;
    void FixedTick() override;

    // A new machine starting in `idleState` (entered at once), ticked with this
    // one. Replaces an earlier sub-machine without exiting its state.
    StateMachine& CreateSubStateMachine(State& idleState);
    IStateMachine* subStateMachine() const { return sub_.get(); }

private:
    class Running;

    State* current_ = nullptr;
    std::unique_ptr<StateMachine> sub_;
    int running_ = 0;                    // calls of this machine in progress
    std::unique_ptr<StateMachine> self_; // set when replaced while running_ > 0
};

} // namespace StateMachine
