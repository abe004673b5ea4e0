/*
 * Binds the names used in scene and asset files to C++ types and member pointers, so that loaded
 * data can fill those members. Types go in as assets, as records (plain structs such as
 * WeaponConfiguration that sit inside another type's field) or as components, and game systems
 * also name their framework base. Value bounds and checks are attached beside the fields they
 * guard. A second function does the same for a method that animation clips call by name. Neither
 * function keeps state; both just write to the object passed in.
 */
#include "game/character/CharacterRegistration.h"

#include "game/character/AnimatorMovementCharacter.h"
#include "game/character/CameraController.h"
#include "game/character/CharacterAttackController.h"
#include "game/character/CharacterAttackListener.h"
#include "game/character/CharacterConfigurations.h"
#include "game/character/CharacterControllerSystem.h"
#include "game/character/CharacterTrigger.h"
#include "game/character/WeaponSystem.h"

#include "platform/anim/AnimationEventMethods.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

// The quoted string is what a file refers to, the member pointer is where the value lands. A
// member can be renamed in C++ as long as its string stays the same; changing the string cuts off
// files already saved with it.
void RegisterCharacterComponents(platform::ComponentRegistry& registry) {
    // Both bounds protect the steering. A negative Speed would turn the velocity in
    // MoveAlongForward against the body's forward, and a negative SpeedRotate would give
    // std::clamp in TurnTowardsStick a lower limit above its upper one, which is undefined. Zero
    // is allowed: the body then stands still or keeps its heading.
    registry.AddAsset<CharacterConfigurations>("CharacterConfigurations")
        .Field("Speed", &CharacterConfigurations::Speed, platform::AtLeast(0))
        .Field("SpeedRotate", &CharacterConfigurations::SpeedRotate, platform::AtLeast(0));
    registry.AddRecord<CameraConfiguration>("CameraConfiguration")
        .Field("CameraType", &CameraConfiguration::CameraType)
        .Field("Camera", &CameraConfiguration::Camera);
    registry.Add<CameraController>("CameraController")
        .Base<Corvane::GameSystem>()
        .Field("cameraConfigurations", &CameraController::cameraConfigurations)
        .Check(platform::CheckField<CameraController>(
            "cameraConfigurations", &CameraController::cameraConfigurations, platform::NotEmpty()));
    // CharacterMoveState holds its configuration by reference, which cannot express "none", hence
    // the NotNull check on that field.
    registry.Add<CharacterControllerSystem>("CharacterControllerSystem")
        .Base<Corvane::GameSystem>()
        .Field("characterAttackListener", &CharacterControllerSystem::characterAttackListener)
        .Field("characterAnimator", &CharacterControllerSystem::characterAnimator)
        .Field("characterConfigurations", &CharacterControllerSystem::characterConfigurations)
        .Field("rigidbody", &CharacterControllerSystem::rigidbody)
        .Field("joystick", &CharacterControllerSystem::joystick)
        .Field("leaveCarButton", &CharacterControllerSystem::leaveCarButton)
        .Check(platform::CheckField<CharacterControllerSystem>(
            "characterConfigurations", &CharacterControllerSystem::characterConfigurations,
            platform::NotNull()));
    registry.Add<CharacterTrigger>("CharacterTrigger")
        .Field("characterControllerSystem", &CharacterTrigger::characterControllerSystem);
    registry.Add<AnimatorMovementCharacter>("AnimatorMovementCharacter")
        .Field("CharacterAnimator", &AnimatorMovementCharacter::CharacterAnimator)
        .Field("smoothSwitchAnimation", &AnimatorMovementCharacter::smoothSwitchAnimation)
        .Field("mouseSensitivity", &AnimatorMovementCharacter::mouseSensitivity)
        .Field("rotY", &AnimatorMovementCharacter::rotY);
    registry.Add<CharacterAttackListener>("CharacterAttackListener")
        .Field("LastAttackType", &CharacterAttackListener::LastAttackType);
    registry.Add<CharacterAttackController>("CharacterAttackController")
        .Field("isCustomDamage", &CharacterAttackController::isCustomDamage)
        .Field("isCustomDamageType", &CharacterAttackController::isCustomDamageType)
        .Field("isEnemy", &CharacterAttackController::isEnemy)
        .Field("customDamage", &CharacterAttackController::customDamage)
        .Field("damageType", &CharacterAttackController::damageType)
        .Field("helperStateMachine", &CharacterAttackController::helperStateMachine)
        .Field("attachTransform", &CharacterAttackController::attachTransform)
        .Field("attackMask", &CharacterAttackController::attackMask)
        .Field("attackRadius", &CharacterAttackController::attackRadius, platform::AtLeast(0));
    registry.AddAsset<WeaponPlayerDamageConfiguration>("WeaponPlayerDamageConfiguration")
        .Field("damage", &WeaponPlayerDamageConfiguration::damage);
    // "Damage" here is a list of asset references indexed by upgrade level, while "damage" in the
    // asset above is the number itself; the two names differ in case alone.
    registry.AddRecord<WeaponConfiguration>("WeaponConfiguration")
        .Field("level", &WeaponConfiguration::level)
        .Field("weapon", &WeaponConfiguration::weapon)
        .Field("Damage", &WeaponConfiguration::Damage);
    // The kept tools, the tool in hand and the current index are left out because they are
    // run-time state that starts from the defaults in the class.
    registry.Add<WeaponSystem>("WeaponSystem")
        .Base<Corvane::GameSystem>()
        .Field("weaponPosition", &WeaponSystem::weaponPosition)
        .Field("weaponConfigurations", &WeaponSystem::weaponConfigurations);
}

void RegisterCharacterAnimationEvents(platform::AnimationEventMethods& methods) {
    methods.Register<CharacterAttackController>("Attack", &CharacterAttackController::Attack);
}

} // namespace game
