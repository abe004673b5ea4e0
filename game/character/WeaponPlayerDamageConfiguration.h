#pragma once
// WeaponPlayerDamageConfiguration: the player's damage per swing at one upgrade
// level of a tool.

#include "platform/scene/Asset.h"

namespace game {

struct WeaponPlayerDamageConfiguration : platform::Asset {
    int damage = 0; // health taken per hit
    int Damage() const { return damage; }
};

} // namespace game
