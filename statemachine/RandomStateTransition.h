#pragma once
// RandomStateTransition: when the condition holds, go to one of several states,
// picked uniformly anew at every firing from the engine's random generator.

#include "platform/core/Event.h"
#include "statemachine/IStateTransition.h"
#include "statemachine/StateCondition.h"

#include "platform/core/Random.h"

#include <memory>
#include <vector>

namespace StateMachine {

class RandomStateTransition : public IStateTransition {
public:
    // `random` is the engine's generator; it and every candidate state must outlive
    // the transition.
    RandomStateTransition(platform::Random& random, State& first,
                          std::shared_ptr<StateCondition> condition);

    // Appends a candidate target.
    void AddNewState(State& state);

    void InitializeCondition() override;
    void DeInitializeCondition() override;
    // A uniform pick among the candidates; every read draws again.
    State& StateTo() override;
    StateCondition& Condition() override { return *condition_; }

    const std::vector<State*>& states() const { return states_; }

    platform::Event<> transitionDeInitialized;

private:
    platform::Random* random_;
    std::shared_ptr<StateCondition> condition_;
    std::vector<State*> states_; // candidates, in insertion order
};

} // namespace StateMachine
