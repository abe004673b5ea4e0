#pragma once
// CharacterNPCAnimationState: holds one animation flag of a townsperson on while
// it lasts (cheering at a door, an idle animation at its spot).

#include "game/character/CharacterAnimationController.h"

#include "statemachine/State.h"

namespace game {

class CharacterNPCAnimationState : public StateMachine::State {
public:
    CharacterNPCAnimationState(CharacterAnimationController& characterAnimationController,
                               CharacterAnimationType characterAnimationType)
        : characterAnimationController(characterAnimationController),
          characterAnimationType(characterAnimationType) {}

    void OnStateEnter() override {
        characterAnimationController.SetBool(characterAnimationType, true);
    }
    void OnStateExit() override {
        characterAnimationController.SetBool(characterAnimationType, false);
    }

    CharacterAnimationType animationType() const { return characterAnimationType; }

private:
    CharacterAnimationController& characterAnimationController;
    CharacterAnimationType characterAnimationType;
};

} // namespace game
