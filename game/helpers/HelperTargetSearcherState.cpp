/*
 * Links the searcher to the state machine: it polls the searcher's result and passes the found
 * handle to the helper, which leaves this state at once.
 */
#include "game/helpers/HelperTargetSearcherState.h"

#include "game/helpers/HelperStateMachine.h"
#include "game/helpers/HelperTargetSearcher.h"

namespace game::helpers {

HelperTargetSearcherState::HelperTargetSearcherState(HelperTargetSearcher& helperTargetSearcher,
                                                     HelperStateMachine& helperStateMachine)
    : helperTargetSearcher_(platform::MakeHandle(&helperTargetSearcher)),
      helperStateMachine_(helperStateMachine) {}

// Searching now replaces a result from the last timed search, which could still name the resource
// just worked on.
void HelperTargetSearcherState::OnStateEnter() {
    if (HelperTargetSearcher* searcher = helperTargetSearcher_.get()) searcher->SearchTarget();
}

void HelperTargetSearcherState::Tick() {
    const HelperTargetSearcher* searcher = helperTargetSearcher_.get();
    if (searcher && searcher->ClosestTarget())
        helperStateMachine_.StartAttackState(searcher->ClosestTargetHandle());
}

} // namespace game::helpers
