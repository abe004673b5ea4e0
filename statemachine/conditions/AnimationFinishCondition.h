#pragma once
// AnimationFinishCondition: holds while the animator's layer-0 state is `name`
// and has played past `finishTime` (normalised, strictly).

#include "statemachine/StateCondition.h"
#include "statemachine/conditions/AnimatorStateQuery.h"

#include <string>

namespace StateMachine::Conditions {

class AnimationFinishCondition : public StateCondition {
public:
    // `animator` must outlive the condition.
    AnimationFinishCondition(const AnimatorStateQuery& animator, std::string name,
                             float finishTime);

    bool IsConditionSatisfied() override;

private:
    const AnimatorStateQuery* animator;
    std::string name;
    float finishTime; // normalised time, 1.0 = one full play
};

} // namespace StateMachine::Conditions
