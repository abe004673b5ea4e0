#pragma once
// A plain holder of one notification; Invoke() raises it when it has subscribers.

#include "statemachine/Signal.h"

namespace StateMachine::Conditions {

class EventConditionConfiguration {
public:
    void Invoke() {
        if (action.HasSubscribers()) action.Invoke();
    }

    Signal action;
};

} // namespace StateMachine::Conditions
