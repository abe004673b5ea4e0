/*
 * Runs two countdowns in turn inside Tick(): _isTimeIsUp ends the first and opens the second, and
 * _isReadyToLeave is the answer the machine reads.
 */
#include "statemachine/conditions/TemporaryAndFuncConditionWithGettingReadyToLeave.h"

namespace StateMachine::Conditions {

TemporaryAndFuncConditionWithGettingReadyToLeave::TemporaryAndFuncConditionWithGettingReadyToLeave(
    const platform::Time& clock, std::function<bool()> func, IPreparedForExit& preparedForExit,
    float time, float timeToLeave)
    : clock_(&clock), _func(std::move(func)), _timeToLeave(timeToLeave), _timeToFunc(time),
      _preparedForExit(&preparedForExit), _currentFuncTime(time), _currentLeaveTime(timeToLeave) {}

void TemporaryAndFuncConditionWithGettingReadyToLeave::Tick() {
    const float delta = clock_->deltaTime;
    // The function is asked every tick, even once its phase is over.
    if (!_func() || _isTimeIsUp) {
        // After the first phase every tick lands here, which keeps GettingReadyToLeave() to one
        // call per stay.
        _currentFuncTime = _timeToFunc;
    } else {
        _currentFuncTime -= delta;
        if (_currentFuncTime < 0.f) {
            _preparedForExit->GettingReadyToLeave();
            _isTimeIsUp = true;
        }
    }
    // Tested after the block above and not as its else: a leave time of 0 with a delta of 0.5
    // gives -0.5 and holds at once.
    if (_isTimeIsUp) {
        _currentLeaveTime -= delta;
        if (_currentLeaveTime < 0.f) _isReadyToLeave = true;
    }
}

void TemporaryAndFuncConditionWithGettingReadyToLeave::DeInitializeCondition() {
    _isTimeIsUp = false;
    _isReadyToLeave = false;
    _currentFuncTime = _timeToFunc;
    _currentLeaveTime = _timeToLeave;
}

} // namespace StateMachine::Conditions
