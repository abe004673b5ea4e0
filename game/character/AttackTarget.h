#pragma once
// AttackTarget: marks a damageable resource object with the kind of attack it
// calls for (which tool the player equips, which cars and helpers harvest it).

#include "framework/ResourceTypes.h"

#include "platform/core/Component.h"

namespace game {

class AttackTarget : public platform::Component {
public:
    Corvane::AttackType AttackType = Corvane::AttackType::Wood;
};

} // namespace game
