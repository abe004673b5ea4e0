/*
 * Compares the animator's present state and time at every evaluation and keeps no progress of its
 * own, so it needs no reset between stays.
 */
#include "statemachine/conditions/AnimationFinishCondition.h"

namespace StateMachine::Conditions {

AnimationFinishCondition::AnimationFinishCondition(const AnimatorStateQuery& animator,
                                                   std::string name, float finishTime)
    : animator(&animator), name(std::move(name)), finishTime(finishTime) {}

bool AnimationFinishCondition::IsConditionSatisfied() {
    return animator->CurrentNormalizedTime() > finishTime && animator->CurrentStateName() == name;
}

} // namespace StateMachine::Conditions
