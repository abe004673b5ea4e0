#pragma once
// HelperTargetSearcherState: a worker helper waits for a resource to work on.
// On entry it searches at once; each tick, once the searcher has found
// something, the helper starts walking to it (HelperStateMachine::StartAttackState).
// The state has no transitions of its own.

#include "statemachine/State.h"

#include "platform/core/Handle.h"

namespace game::helpers {

class HelperStateMachine;
class HelperTargetSearcher;

class HelperTargetSearcherState : public StateMachine::State {
public:
    HelperTargetSearcherState(HelperTargetSearcher& helperTargetSearcher,
                              HelperStateMachine& helperStateMachine);

    void OnStateEnter() override;
    void Tick() override;

private:
    platform::Handle<HelperTargetSearcher> helperTargetSearcher_;
    HelperStateMachine& helperStateMachine_;
};

} // namespace game::helpers
