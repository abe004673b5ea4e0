/*
 * Plays the attack animation at the helper's configured speed while the state is current, and puts
 * both speed and flag back on leaving.
 */
#include "game/helpers/HelperAttackState.h"

#include "game/character/CharacterAnimationController.h"
#include "game/helpers/HelperConfiguration.h"
#include "game/helpers/HelperStateMachine.h"

namespace game::helpers {

HelperAttackState::HelperAttackState(CharacterAnimationController& characterAnimationController,
                                     HelperStateMachine& helperStateMachine)
    : characterAnimationController_(characterAnimationController),
      helperStateMachine_(helperStateMachine) {}

void HelperAttackState::OnStateEnter() {
    // Read on every entry, so a changed configuration counts from the next attack; with none, the
    // speed is 1.
    helperConfiguration_ = helperStateMachine_.CurrentHelperConfiguration();
    characterAnimationController_.SetSpeed(
        helperConfiguration_ ? helperConfiguration_->AttackSpeedPercent : 1.f);
    characterAnimationController_.SetBool(CharacterAnimationType::Attack, true);
}

void HelperAttackState::OnStateExit() {
    // The controller outlives this state, and HelperAnimationState sets no speed of its own, so it
    // would otherwise inherit the attack's.
    characterAnimationController_.SetSpeed(1.f);
    characterAnimationController_.SetBool(CharacterAnimationType::Attack, false);
}

} // namespace game::helpers
