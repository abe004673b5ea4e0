/*
 * Measures the distance between two scene objects afresh at every evaluation, through handles, so
 * either object may be destroyed first.
 */
#include "statemachine/conditions/DistanceCondition.h"

#include <glm/geometric.hpp>

namespace StateMachine::Conditions {

DistanceCondition::DistanceCondition(platform::SceneObject& firstTarget,
                                     platform::SceneObject& secondTarget, float maxDistance)
    : _firstTarget(firstTarget.handle()), _secondTarget(secondTarget.handle()),
      _maxDistance(maxDistance) {}

bool DistanceCondition::IsConditionSatisfied() {
    const platform::SceneObject* a = _firstTarget.get();
    const platform::SceneObject* b = _secondTarget.get();
    // The handle of a destroyed object gives null, so this must come before the dereferences
    // below.
    if (!a || !b) return false;
    return glm::distance(a->transform().position(), b->transform().position()) < _maxDistance;
}

} // namespace StateMachine::Conditions
