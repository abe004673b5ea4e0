#pragma once
// FuncCondition: holds whenever the function answers true (asked at every
// evaluation).

#include "statemachine/StateCondition.h"

#include <functional>
#include <utility>

namespace StateMachine::Conditions {

class FuncCondition : public StateCondition {
public:
    explicit FuncCondition(std::function<bool()> func) : _func(std::move(func)) {}

    bool IsConditionSatisfied() override { return _func(); }

private:
    std::function<bool()> _func;
};

} // namespace StateMachine::Conditions
