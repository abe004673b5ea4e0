#pragma once
// HelperAnimationState: holds one animation flag on while it is the current
// state (the helper's cheering at its free spot uses Happy).

#include "game/character/CharacterAnimationType.h"

#include "statemachine/State.h"

namespace game {
class CharacterAnimationController;
}

namespace game::helpers {

class HelperAnimationState : public StateMachine::State {
public:
    HelperAnimationState(CharacterAnimationController& characterAnimationController,
                         CharacterAnimationType characterAnimationType);

    CharacterAnimationType characterAnimationType() const { return characterAnimationType_; }

    void OnStateEnter() override;
    void OnStateExit() override;

private:
    CharacterAnimationController& characterAnimationController_;
    CharacterAnimationType characterAnimationType_;
};

} // namespace game::helpers
