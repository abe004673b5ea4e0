#pragma once
// IDamageable: what an attacker can hit. Resources implement it; attackers find
// it on the colliders their hit sphere touches.

#include "platform/core/Transform.h"
#include "platform/scene/EnumNames.h"

#include <span>

namespace game {

// A worker helper (its attack passes it along); see game/character/HelperStateMachine.h.
class HelperStateMachine;

enum class DamageableType { Resource = 0 };
inline constexpr platform::EnumName<DamageableType> kDamageableTypeNames[] = {
    {DamageableType::Resource, "Resource"}};
constexpr std::span<const platform::EnumName<DamageableType>> EnumNames(DamageableType) {
    return kDamageableTypeNames;
}

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual DamageableType GetDamageableType() const = 0;
    // Damage by the player or a car: drops fly to `attackableTransform` and count
    // for the player.
    virtual void TakeDamage(float damage, platform::Transform& attackableTransform) = 0;
    // Damage by a worker helper: drops fly to `attackableTransform` and land on
    // the helper's stack (the helper implements IHelperStack).
    virtual void TakeDamage(float damage, platform::Transform& attackableTransform,
                            HelperStateMachine& helperStateMachine) = 0;
};

} // namespace game
