/*
 * Takes one frame delta off per Tick() with no lower bound, so remaining() can fall below zero.
 */
#include "statemachine/conditions/TemporaryCondition.h"

namespace StateMachine::Conditions {

TemporaryCondition::TemporaryCondition(const platform::Time& clock, float time)
    : clock_(&clock), _currentTime(time), _time(time) {}

void TemporaryCondition::Tick() {
    _currentTime -= clock_->deltaTime;
}

} // namespace StateMachine::Conditions
