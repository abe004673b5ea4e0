#pragma once
// TemporaryAndFuncCondition: holds once the function has answered true without a
// break for longer than `time` seconds (the countdown must go strictly below 0).
// A frame in which the function is false restarts the countdown. Once it holds it
// stays held until its state is left, whatever the function says later.

#include "statemachine/StateCondition.h"

#include "platform/core/Time.h"

#include <functional>

namespace StateMachine::Conditions {

class TemporaryAndFuncCondition : public StateCondition {
public:
    TemporaryAndFuncCondition(const platform::Time& clock, std::function<bool()> func, float time);

    void Tick() override;
    bool IsConditionSatisfied() override { return _isTimeIsUp; }
    void DeInitializeCondition() override;

private:
    const platform::Time* clock_;
    std::function<bool()> _func;
    float _time;        // seconds the function must hold
    float _currentTime; // seconds left
    bool _isTimeIsUp = false;
};

} // namespace StateMachine::Conditions
