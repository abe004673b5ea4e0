#pragma once
// WeaponConfiguration: one tool, the resource kind it is for, its template and
// its damage table.

#include "game/character/WeaponPlayerDamageConfiguration.h"

#include "framework/ResourceTypes.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/TemplateRef.h"

#include <vector>

namespace game {

struct WeaponConfiguration {
    // The resource kind this tool is for.
    Corvane::AttackType level = Corvane::AttackType::Wood;
    // The tool's object tree, copied into the hand on every equip.
    platform::TemplateRef weapon;
    // Damage by upgrade level of the helpers of this kind; entry 0 is the base.
    // Needs an entry for every level the upgrades can reach.
    std::vector<platform::AssetRef<WeaponPlayerDamageConfiguration>> Damage;
};

} // namespace game
