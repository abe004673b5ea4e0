#pragma once
// IDamageable: what an attacker can hit. Resources implement it; attackers find
// it on the colliders their hit sphere touches.

#include "platform/core/Transform.h"

namespace game {

class HelperStateMachine;

enum class DamageableType { Resource = 0 };

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual DamageableType GetDamageableType() const = 0;
    // Damage by the player or a car: drops fly to `attackableTransform` and count
    // for the player.
    virtual void TakeDamage(float damage, platform::Transform& attackableTransform) = 0;
    // Damage by a worker helper: drops go to that helper.
    virtual void TakeDamage(float damage, platform::Transform& attackableTransform,
                            HelperStateMachine& helperStateMachine) = 0;
};

} // namespace game
