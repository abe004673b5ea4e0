/*
 * Keeps a list of candidate states and one shared condition, and draws a target each time
 * StateTo() is read. The constructor puts in the first state and nothing here removes one, so a
 * draw always has a candidate.
 */
#include "statemachine/RandomStateTransition.h"

#include "platform/core/Assert.h"

namespace StateMachine {

RandomStateTransition::RandomStateTransition(platform::Random& random, State& first,
                                             std::shared_ptr<StateCondition> condition)
    : random_(&random), condition_(std::move(condition)) {
    PLATFORM_ASSERT(condition_, "RandomStateTransition needs a condition");
    states_.push_back(&first);
}

void RandomStateTransition::AddNewState(State& state) {
    // Adding the same state twice gives it two places in the list and so twice the chance: with A,
    // B, B, state B is drawn two times in three.
    states_.push_back(&state);
}

void RandomStateTransition::InitializeCondition() {
    condition_->InitializeCondition();
}

void RandomStateTransition::DeInitializeCondition() {
    condition_->DeInitializeCondition();
    // Subscribers are told after the condition is de-initialised. One of them may remove this
    // transition from its state, which State::DeInitializeTransitions allows for.
    if (transitionDeInitialized.HasSubscribers()) transitionDeInitialized.Invoke();
}

State& RandomStateTransition::StateTo() {
    // The size is the exclusive upper end: with three candidates k is 0, 1 or 2.
    const int k = random_->Range(0, static_cast<int>(states_.size()));
    return *states_[static_cast<std::size_t>(k)];
}

} // namespace StateMachine
