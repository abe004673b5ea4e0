#pragma once
// DistanceCondition: holds while the two objects' world positions are closer than
// `maxDistance` metres (strictly; exactly that far apart does not hold). An
// object that no longer exists never satisfies it.

#include "statemachine/StateCondition.h"

#include "platform/core/SceneObject.h"

namespace StateMachine::Conditions {

class DistanceCondition : public StateCondition {
public:
    DistanceCondition(platform::SceneObject& firstTarget, platform::SceneObject& secondTarget,
                      float maxDistance);

    bool IsConditionSatisfied() override;

private:
    platform::Handle<platform::SceneObject> _firstTarget;
    platform::Handle<platform::SceneObject> _secondTarget;
    float _maxDistance; // metres
};

} // namespace StateMachine::Conditions
