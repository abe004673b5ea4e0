/*
 * Makes the order of calls visible: each call appends an entry such as "A.Enter" or "c1.DeInit",
 * so a test can compare a whole frame with one list. States and conditions hold just a pointer to
 * the journal, which must outlive their last call.
 */
#pragma once
// Test states and conditions that write what happens to them into one journal.

#include "statemachine/State.h"
#include "statemachine/StateCondition.h"

#include <string>
#include <vector>

namespace StateMachine::Testing {

using Journal = std::vector<std::string>;

class RecordingState : public State {
public:
    RecordingState(Journal& journal, std::string name)
        : journal_(&journal), name_(std::move(name)) {}
    void Tick() override { journal_->push_back(name_ + ".Tick"); }
    void FixedTick() override { journal_->push_back(name_ + ".FixedTick"); }
    void OnStateEnter() override { journal_->push_back(name_ + ".Enter"); }
    void OnStateExit() override { journal_->push_back(name_ + ".Exit"); }

private:
    Journal* journal_;
    std::string name_;
};

// A condition whose answer the test sets; records every call.
class ScriptedCondition : public StateCondition {
public:
    ScriptedCondition(Journal& journal, std::string name)
        : journal_(&journal), name_(std::move(name)) {}
    bool IsConditionSatisfied() override {
        // Written before answering, so an evaluation leaves its entry whether or not it holds.
        journal_->push_back(name_ + ".Satisfied?");
        return answer;
    }
    void Tick() override { journal_->push_back(name_ + ".Tick"); }
    void InitializeCondition() override { journal_->push_back(name_ + ".Init"); }
    void DeInitializeCondition() override { journal_->push_back(name_ + ".DeInit"); }

    // Stays as the test set it: neither initialising nor de-initialising the condition changes it.
    bool answer = false;

private:
    Journal* journal_;
    std::string name_;
};

} // namespace StateMachine::Testing
