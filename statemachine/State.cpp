/*
 * Keeps a state's ordered list of transitions and passes entering and leaving on to their
 * conditions. Both passes allow for handlers that change the list while it is being walked.
 */
#include "statemachine/State.h"

#include "platform/core/Assert.h"

namespace StateMachine {

void State::InitializeTransitions() {
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
        // The copied shared_ptr keeps the transition alive if its own call removes it from the
        // list; the index and the fresh size check survive a changed vector, where an iterator
        // might not.
        const auto keep = transitions_[i];
        keep->InitializeCondition();
    }
}

void State::DeInitializeTransitions() {
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
        const auto keep = transitions_[i];
        keep->DeInitializeCondition();
        if (!Lists(*keep)) {
            // Erasing moves later entries down: if A in [A, B] removes itself, B lands at index 0
            // and going on at 1 would skip it. Starting again reaches B, but transitions still
            // listed before the removed one are de-initialised a second time.
            DeInitializeTransitions();
            return;
        }
    }
}

void State::AddTransition(std::shared_ptr<IStateTransition> transition) {
    PLATFORM_ASSERT(transition, "State::AddTransition was given no transition");
    transitions_.push_back(std::move(transition));
}

void State::RemoveTransition(const IStateTransition& transition) {
    // Matches by address, not by content, and removes the first match only, so a transition added
    // twice stays listed once.
    for (auto it = transitions_.begin(); it != transitions_.end(); ++it)
        if (it->get() == &transition) {
            transitions_.erase(it);
            return;
        }
}

void State::RemoveTransitions() {
    transitions_ = {};
}

bool State::Lists(const IStateTransition& transition) const {
    for (const auto& t : transitions_)
        if (t.get() == &transition) return true;
    return false;
}

} // namespace StateMachine
