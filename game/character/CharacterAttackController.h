#pragma once
// CharacterAttackController: one swing of an attacker (the player, a car, a
// worker helper). Attack() is called by the hit frame of the attacker's attack
// clips; it damages what lies in a sphere around attachTransform.
//
// clang-format off
// | settings                          | hit per swing         | damage                    |
// | isEnemy off, isCustomDamage off   | every damageable      | the player's tool damage  |
// | isEnemy off, isCustomDamage on    | every damageable      | customDamage              |
// | isEnemy on (helper mode)          | the first collider    | the helper's damage       |
// clang-format on
// With isCustomDamageType, the swing ends at the first collider (in query
// order) that is not an AttackTarget of kind damageType, whatever follows it.
//
// The player's tool damage is the damage entry of the equipped tool at the
// upgrade level of the helpers of the tool's kind (PlayerData.HelperUpgradeLevels).

#include "game/character/HelperStateMachine.h"

#include "framework/ResourceTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/LayerMatrix.h"

#include <optional>
#include <vector>

namespace platform {
class Collider;
class PhysicsWorld;
} // namespace platform

namespace game {

class CharacterAttackController : public platform::Component {
public:
    // --- Designer fields.
    bool isCustomDamage = false;     // deal customDamage instead of the tool's damage
    bool isCustomDamageType = false; // only targets of kind damageType (see above)
    bool isEnemy = false;            // helper mode: helper damage, one target per swing
    int customDamage = 0;            // health per hit with isCustomDamage
    Corvane::AttackType damageType = Corvane::AttackType::Wood;
    platform::Handle<HelperStateMachine> helperStateMachine; // helper mode: the owner
    platform::Handle<platform::SceneObject> attachTransform; // centre of the hit sphere
    platform::LayerMask attackMask = 0;                      // layers that can be hit
    float attackRadius = 0.f;                                // metres

    // --- Operations.
    // One swing.
    void Attack();
    // Raised once after a swing that damaged something, with the kind of the
    // first target it damaged (its AttackTarget's, else damageType). Helper-mode
    // swings raise nothing: they are the helpers' work, not the attacker's.
    platform::Event<Corvane::AttackType> OnStrike;
    // The player's tool damage now; nothing when no tool was equipped yet or the
    // game's records are not there.
    std::optional<float> PlayerWeaponDamage();

    void Awake() override;

private:
    void HelperHit(platform::Collider& collider);

    platform::PhysicsWorld* physics_ = nullptr;
    std::vector<platform::Handle<platform::Collider>> hits_; // query buffer, reused
};

} // namespace game
