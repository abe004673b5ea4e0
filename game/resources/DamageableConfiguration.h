#pragma once
// DamageableConfiguration: the values shared by every resource of one kind.

#include "game/character/IDamageable.h"

#include "framework/IInjectable.h"

namespace game {

class DamageableConfiguration : public Corvane::ConfigurationAsset {
public:
    game::DamageableType DamageableType = game::DamageableType::Resource;
    float Health = 0.f; // maximum health, damage points
};

} // namespace game
