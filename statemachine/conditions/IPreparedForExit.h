#pragma once

namespace StateMachine::Conditions {

// Told once per stay in a state that its leave countdown has begun.
class IPreparedForExit {
public:
    virtual ~IPreparedForExit() = default;
    virtual void GettingReadyToLeave() = 0;
};

} // namespace StateMachine::Conditions
