/*
 * Pairs the tool in the hand with the attack flag of one attack kind: entry turns both on, exit
 * turns both off, and each Tick between them asks the preference store to hold its checkpoints.
 */
#include "game/character/CharacterAttackState.h"

#include "framework/Bootstrap.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace game {

CharacterAttackState::CharacterAttackState(
    platform::Engine& engine, CharacterAnimationController& characterAnimationController,
    CharacterAnimationType characterAnimationType, Corvane::AttackType attackType)
    : engine_(engine), characterAnimationController(characterAnimationController),
      characterAnimationType(characterAnimationType), attackType(attackType) {}

void CharacterAttackState::OnStateEnter() {
    // If no bootstrap exists yet the handle stays empty, so the next entry tries the lookup again;
    // until it succeeds the attack runs with its flag on but no tool shown.
    if (!weaponSystem) {
        if (Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine_))
            weaponSystem = platform::MakeHandle(bootstrap->GetSystem<WeaponSystem>());
    }
    if (!store_) store_ = engine_.GetService<platform::PreferenceStore>();
    if (WeaponSystem* weapons = weaponSystem.get()) weapons->ShowWeapon(attackType);
    characterAnimationController.SetBool(characterAnimationType, true);
}

void CharacterAttackState::Tick() {
    if (store_) store_->HoldCheckpoints();
}

void CharacterAttackState::OnStateExit() {
    if (WeaponSystem* weapons = weaponSystem.get()) weapons->DisableWeapon();
    characterAnimationController.SetBool(characterAnimationType, false);
}

} // namespace game
