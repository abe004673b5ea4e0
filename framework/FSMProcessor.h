#pragma once
// FSMProcessor<TKey, TState>: states by key and the current one.
//
// ChangeState(key): raises OnStateExit(old key) when there is a current state,
// then makes the state under `key` current, then raises OnStateEnter(key).
// Changing to the current key runs the exit and the enter again. States are
// shared with whoever built them; the processor keeps them alive.

#include "platform/core/Event.h"

#include <memory>
#include <utility>
#include <vector>

namespace Corvane {

template <class TKey, class TState> class FSMProcessor {
public:
    // Adds the pair unless `key` is present (then the first state stays).
    void AddState(TKey key, std::shared_ptr<TState> state) {
        if (Find(key)) return;
        states_.emplace_back(key, std::move(state));
    }

    // False when no state was added under `key`; the exit of the old state has
    // already been raised then, and the current state is unchanged.
    [[nodiscard]] bool ChangeState(TKey key) {
        if (current_ && OnStateExit.HasSubscribers()) OnStateExit.Invoke(currentKey_);
        TState* next = Find(key);
        if (!next) return false;
        current_ = next;
        currentKey_ = key;
        if (OnStateEnter.HasSubscribers()) OnStateEnter.Invoke(key);
        return true;
    }

    // The state under `key`; nullptr when none was added.
    TState* GetState(TKey key) const { return Find(key); }
    // All states, in the order they were added.
    std::vector<TState*> GetAllStates() const {
        std::vector<TState*> all;
        for (const auto& [k, s] : states_)
            all.push_back(s.get());
        return all;
    }

    TKey CurrentStateKey() const { return currentKey_; }
    void SetCurrentStateKey(TKey key) { currentKey_ = key; }
    TState* CurrentState() const { return current_; }
    void SetCurrentState(TState* state) { current_ = state; }

    platform::Event<TKey> OnStateEnter; // the key being entered
    platform::Event<TKey> OnStateExit;  // the key being left

private:
    TState* Find(const TKey& key) const {
        for (const auto& [k, s] : states_)
            if (k == key) return s.get();
        return nullptr;
    }

    std::vector<std::pair<TKey, std::shared_ptr<TState>>> states_; // in adding order
    TKey currentKey_{};
    TState* current_ = nullptr;
};

} // namespace Corvane
