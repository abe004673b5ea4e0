#pragma once
// HelperAttackState: a worker helper strikes the resource in front of it.
//
//   enter  reads the helper's current configuration, plays the animator at its
//          AttackSpeedPercent, sets the Attack flag
//   exit   the animator back to normal speed, the Attack flag cleared
//
// The strikes come from the attack clip's hit event, which calls the helper's
// attack controller (in helper mode it deals the helper's current damage and
// names the helper, so the pieces fly to it).

#include "statemachine/State.h"

namespace game {
class CharacterAnimationController;
}

namespace game::helpers {

class HelperConfiguration;
class HelperStateMachine;

class HelperAttackState : public StateMachine::State {
public:
    HelperAttackState(CharacterAnimationController& characterAnimationController,
                      HelperStateMachine& helperStateMachine);

    // The configuration read at the last entry.
    const HelperConfiguration* helperConfiguration() const { return helperConfiguration_; }

    void OnStateEnter() override;
    void OnStateExit() override;

private:
    CharacterAnimationController& characterAnimationController_;
    HelperStateMachine& helperStateMachine_;
    const HelperConfiguration* helperConfiguration_ = nullptr;
};

} // namespace game::helpers
