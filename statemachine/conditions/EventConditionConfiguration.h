#pragma once
// A plain holder of one notification; Invoke() raises it when it has subscribers.

#include "platform/core/Event.h"

namespace StateMachine::Conditions {

class EventConditionConfiguration {
public:
    void Invoke() {
        if (action.HasSubscribers()) action.Invoke();
    }

    platform::Event<> action;
};

} // namespace StateMachine::Conditions
