#pragma once
// CharacterAnimationType: the animation flags of the game's characters. Each
// value's name is also the name of a boolean parameter on every character
// animator that uses it, so the names are part of the animator contract.

#include "platform/scene/EnumNames.h"

#include <cstddef>
#include <span>

namespace game {

enum class CharacterAnimationType {
    Idle = 0,         // player standing
    Walk = 1,         // walking: player, helpers, townspeople
    WoodenAttack = 2, // swinging at a tree
    Sitting = 3,      // seated in a car
    StoneAttack = 4,  // swinging at a stone
    WheatAttack = 5,  // cutting wheat
    Attack = 6,       // the helpers' generic attack
    Happy = 7,        // townspeople
    IdleOne = 8,      // townspeople
    IdleTwo = 9,      // townspeople
    IdleThree = 10,   // townspeople
};

inline constexpr std::size_t kCharacterAnimationTypeCount = 11;

inline constexpr platform::EnumName<CharacterAnimationType> kCharacterAnimationTypeNames[] = {
    {CharacterAnimationType::Idle, "Idle"},
    {CharacterAnimationType::Walk, "Walk"},
    {CharacterAnimationType::WoodenAttack, "WoodenAttack"},
    {CharacterAnimationType::Sitting, "Sitting"},
    {CharacterAnimationType::StoneAttack, "StoneAttack"},
    {CharacterAnimationType::WheatAttack, "WheatAttack"},
    {CharacterAnimationType::Attack, "Attack"},
    {CharacterAnimationType::Happy, "Happy"},
    {CharacterAnimationType::IdleOne, "IdleOne"},
    {CharacterAnimationType::IdleTwo, "IdleTwo"},
    {CharacterAnimationType::IdleThree, "IdleThree"}};

constexpr std::span<const platform::EnumName<CharacterAnimationType>>
EnumNames(CharacterAnimationType) {
    return kCharacterAnimationTypeNames;
}

} // namespace game
