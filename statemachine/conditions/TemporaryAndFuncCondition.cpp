/*
 * Counts down by frame deltas while the function is true, and latches the result, so a later false
 * refills the countdown but keeps the answer.
 */
#include "statemachine/conditions/TemporaryAndFuncCondition.h"

namespace StateMachine::Conditions {

TemporaryAndFuncCondition::TemporaryAndFuncCondition(const platform::Time& clock,
                                                     std::function<bool()> func, float time)
    : clock_(&clock), _func(std::move(func)), _time(time), _currentTime(time) {}

void TemporaryAndFuncCondition::Tick() {
    if (_func()) {
        _currentTime -= clock_->deltaTime;
        if (_currentTime < 0.f) _isTimeIsUp = true;
    } else {
        _currentTime = _time;
    }
}

void TemporaryAndFuncCondition::DeInitializeCondition() {
    // Without this the next stay would hold at its first evaluation.
    _isTimeIsUp = false;
    _currentTime = _time;
}

} // namespace StateMachine::Conditions
