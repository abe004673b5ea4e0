#pragma once
// CharacterAttackState: one attack kind of the player's attack sub-machine.
// While it lasts the tool of its kind is in the hand and its attack flag is on;
// the swings themselves come from the attack clip's hit frames.

#include "game/character/CharacterAnimationController.h"
#include "game/character/WeaponSystem.h"

#include "framework/ResourceTypes.h"
#include "platform/core/Handle.h"
#include "statemachine/State.h"

namespace platform {
class Engine;
class PreferenceStore;
} // namespace platform

namespace game {

class CharacterAttackState : public StateMachine::State {
public:
    CharacterAttackState(platform::Engine& engine,
                         CharacterAnimationController& characterAnimationController,
                         CharacterAnimationType characterAnimationType,
                         Corvane::AttackType attackType);

    // Shows the tool of attackType (the weapon system is looked up on the first
    // entry and kept), then sets the attack flag.
    void OnStateEnter() override;
    // Hides the tool, clears the flag.
    void OnStateExit() override;
    // Each frame of an attack: the store keeps its log checkpoint for a quiet
    // moment, not a frame in the middle of gathering.
    void Tick() override;

    Corvane::AttackType attackKind() const { return attackType; }
    CharacterAnimationType animationType() const { return characterAnimationType; }

private:
    platform::Engine& engine_;
    CharacterAnimationController& characterAnimationController;
    CharacterAnimationType characterAnimationType;
    Corvane::AttackType attackType;
    platform::Handle<WeaponSystem> weaponSystem;
    platform::PreferenceStore* store_ = nullptr; // an engine service: outlives the scene
};

} // namespace game
