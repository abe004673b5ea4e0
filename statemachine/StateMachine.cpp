#include "statemachine/StateMachine.h"

#include "statemachine/StateCondition.h"

namespace StateMachine {

// Marks a call of the machine in progress. When the outermost one ends on a
// machine that was replaced meanwhile, the machine is destroyed here, as the
// last thing that touches it.
class StateMachine::Running {
public:
    explicit Running(StateMachine& machine) : machine_(machine) { ++machine_.running_; }
    ~Running() {
        if (--machine_.running_ == 0 && machine_.self_) {
            const std::unique_ptr<StateMachine> last = std::move(machine_.self_);
        }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    StateMachine& machine_;
};

StateMachine::StateMachine(State& state) {
    SetState(state);
}

void StateMachine::SetState(State& state) {
    const Running running(*this);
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
    const Running running(*this);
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
    const Running running(*this);
    current_->FixedTick();
    if (sub_) sub_->FixedTick();
}

StateMachine& StateMachine::CreateSubStateMachine(State& idleState) {
    auto sub = std::make_unique<StateMachine>(idleState);
    StateMachine& ref = *sub;
    sub_.swap(sub); // `sub` now holds the replaced machine, if any
    if (sub && sub->running_ > 0) {
        StateMachine& replaced = *sub;
        replaced.self_ = std::move(sub);
    }
    return ref;
}

} // namespace StateMachine
