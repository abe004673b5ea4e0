#pragma once
// CharacterIdleState: the player stands; the Idle flag is on while it lasts.

#include "game/character/CharacterAnimationController.h"

#include "statemachine/State.h"

namespace game {

class CharacterIdleState : public StateMachine::State {
public:
    explicit CharacterIdleState(CharacterAnimationController& characterAnimationController)
        : m_characterAnimationController(characterAnimationController) {}

    void OnStateEnter() override {
        m_characterAnimationController.SetBool(CharacterAnimationType::Idle, true);
    }
    void OnStateExit() override {
        m_characterAnimationController.SetBool(CharacterAnimationType::Idle, false);
    }

private:
    CharacterAnimationController& m_characterAnimationController;
};

} // namespace game
