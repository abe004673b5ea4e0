#pragma once
// What AnimationFinishCondition asks of an animator: the state playing on layer 0
// and how far it has played (1.0 = one full play). The animator component
// implements it.

#include <string_view>

namespace StateMachine::Conditions {

class AnimatorStateQuery {
public:
    virtual ~AnimatorStateQuery() = default;
    virtual std::string_view CurrentStateName() const = 0;
    virtual float CurrentNormalizedTime() const = 0;
};

} // namespace StateMachine::Conditions
