#pragma once
// Two phases. First the function must answer true without a break for longer
// than `time` seconds; then the owner is told once (GettingReadyToLeave) and a
// second countdown of `timeToLeave` seconds starts, already taking the delta of
// the frame in which the first phase ended. The condition holds when the second
// countdown goes below 0. After the first phase the function no longer matters
// until the state is left.

#include "statemachine/StateCondition.h"
#include "statemachine/conditions/IPreparedForExit.h"

#include "platform/core/Time.h"

#include <functional>

namespace StateMachine::Conditions {

class TemporaryAndFuncConditionWithGettingReadyToLeave : public StateCondition {
public:
    // `preparedForExit` must outlive the condition.
    TemporaryAndFuncConditionWithGettingReadyToLeave(const platform::Time& clock,
                                                     std::function<bool()> func,
                                                     IPreparedForExit& preparedForExit, float time,
                                                     float timeToLeave);

    void Tick() override;
    bool IsConditionSatisfied() override { return _isReadyToLeave; }
    void DeInitializeCondition() override;

private:
    const platform::Time* clock_;
    std::function<bool()> _func;
    float _timeToLeave; // seconds of the leave countdown
    float _timeToFunc;  // seconds the function must hold
    IPreparedForExit* _preparedForExit;
    float _currentFuncTime;
    float _currentLeaveTime;
    bool _isTimeIsUp = false;
    bool _isReadyToLeave = false;
};

} // namespace StateMachine::Conditions
