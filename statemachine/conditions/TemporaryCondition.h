#pragma once
// TemporaryCondition: holds once the frame deltas of the stay in its state add up
// to `time` seconds (equality counts; 0 holds at the first evaluation).

#include "statemachine/StateCondition.h"

#include "platform/core/Time.h"

namespace StateMachine::Conditions {

class TemporaryCondition : public StateCondition {
public:
    // `clock` is the engine's time; Tick() takes one scaled frame delta from it.
    TemporaryCondition(const platform::Time& clock, float time);

    void Tick() override;
    bool IsConditionSatisfied() override { return _currentTime <= 0.f; }
    void DeInitializeCondition() override { _currentTime = _time; }

    float remaining() const { return _currentTime; }

private:
    const platform::Time* clock_;
    float _currentTime; // seconds left
    float _time;        // seconds, the full countdown
};

} // namespace StateMachine::Conditions
