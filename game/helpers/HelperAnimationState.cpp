/*
 * Switches one animation flag on at entry and off at exit.
 */
#include "game/helpers/HelperAnimationState.h"

#include "game/character/CharacterAnimationController.h"

namespace game::helpers {

// The controller is held by reference, so it must outlive this state.
HelperAnimationState::HelperAnimationState(
    CharacterAnimationController& characterAnimationController,
    CharacterAnimationType characterAnimationType)
    : characterAnimationController_(characterAnimationController),
      characterAnimationType_(characterAnimationType) {}

void HelperAnimationState::OnStateEnter() {
    characterAnimationController_.SetBool(characterAnimationType_, true);
}

// Without this the flag would stay on under whichever state comes next.
void HelperAnimationState::OnStateExit() {
    characterAnimationController_.SetBool(characterAnimationType_, false);
}

} // namespace game::helpers
