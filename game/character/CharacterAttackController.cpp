/*
 * Turns one swing into damage on the colliders around the attacker. Attack queries a sphere, walks
 * the hits in query order and picks the damage source from the designer flags: a fixed amount, the
 * player's tool through PlayerWeaponDamage, or the helper's own value through HelperHit. Player
 * and car swings end by raising OnStrike if something was damaged. Awake must run first, because
 * it fetches the physics world that Attack queries.
 */
#include "game/character/CharacterAttackController.h"

#include "game/character/AttackTarget.h"
#include "game/character/IDamageable.h"
#include "game/character/WeaponSystem.h"

#include "framework/Bootstrap.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <string>

namespace game {

namespace {
// Room for a swing into a thicket, so queries rarely grow the buffer.
constexpr std::size_t kReservedHits = 16;
} // namespace

void CharacterAttackController::Awake() {
    physics_ = engine().GetService<platform::PhysicsWorld>();
    hits_.reserve(kReservedHits);
}

void CharacterAttackController::Attack() {
    if (!physics_) {
        engine().log().Error("CharacterAttackController: no physics world to find targets in");
        return;
    }
    platform::SceneObject* centre = attachTransform.get();
    const platform::Vec3 at = centre ? centre->transform().position() : transform().position();
    physics_->OverlapSphere(at, attackRadius, attackMask, hits_);

    std::optional<Corvane::AttackType> struck; // the kind of the first target damaged
    // The buffer holds handles, not pointers, because TakeDamage can remove objects while the loop
    // is still running.
    for (const auto& hit : hits_) {
        // A hit earlier in this swing may have removed this collider.
        platform::Collider* collider = hit.get();
        if (!collider) continue;
        platform::SceneObject& target = collider->object();
        IDamageable* damageable = target.GetComponent<IDamageable>();
        const AttackTarget* kind = target.GetComponent<AttackTarget>();
        // Leaves the loop but not the method: targets damaged earlier in the swing keep their
        // damage, and OnStrike is still raised for them.
        if (isCustomDamageType && (!kind || kind->AttackType != damageType)) break;
        // The first collider still present uses up the helper's swing, even if it turns out not to
        // be damageable. The return also bypasses OnStrike.
        if (isEnemy) {
            HelperHit(*collider);
            return;
        }
        if (!damageable) continue;
        std::optional<float> damage;
        if (isCustomDamage)
            damage = static_cast<float>(customDamage);
        else
            damage = PlayerWeaponDamage();
        if (!damage) continue;
        // Recorded before the damage is dealt, since the hit may remove the target and its kind
        // with it.
        if (!struck) struck = kind ? kind->AttackType : damageType;
        damageable->TakeDamage(*damage, transform());
    }
    if (struck) OnStrike.Invoke(*struck);
}

void CharacterAttackController::HelperHit(platform::Collider& collider) {
    HelperStateMachine* helper = helperStateMachine.get();
    IDamageable* damageable = collider.object().GetComponent<IDamageable>();
    if (!helper || !damageable) return;
    damageable->TakeDamage(helper->CurrentHelperDamage(), transform(), *helper);
}

// The tool's kind is looked up in the helper upgrade levels, and the level found there indexes the
// tool's damage table. For example, a wood tool with wood helpers at level 2 deals the damage of
// the third entry.
std::optional<float> CharacterAttackController::PlayerWeaponDamage() {
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine());
    Corvane::GameData* data = bootstrap ? bootstrap->GameData() : nullptr;
    Corvane::PlayerData* player = bootstrap ? bootstrap->PlayerData() : nullptr;
    WeaponSystem* weapons = data ? data->WeaponSystem.get() : nullptr;
    const WeaponConfiguration* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    if (!weapon || !player) {
        engine().log().Error("CharacterAttackController: a swing with no tool equipped deals no "
                             "damage");
        return std::nullopt;
    }
    // A kind with no recorded upgrade uses the first entry.
    int level = 0;
    if (player->HelperUpgradeLevels) {
        const auto it = player->HelperUpgradeLevels->find(weapon->level);
        if (it != player->HelperUpgradeLevels->end()) level = it->second;
    }
    const int entries = static_cast<int>(weapon->Damage.size());
    if (entries == 0) {
        engine().log().Error("CharacterAttackController: the tool for " +
                             std::string(Corvane::ToString(weapon->level)) +
                             " has an empty damage table");
        return std::nullopt;
    }
    // With three entries, level 5 is logged and becomes index 2, and level -1 becomes index 0, so
    // the swing still deals damage.
    if (level < 0 || level >= entries) {
        // The table is short of the upgrade level: the strongest entry it has.
        engine().log().Error("CharacterAttackController: the tool for " +
                             std::string(Corvane::ToString(weapon->level)) +
                             " has no damage entry for upgrade level " + std::to_string(level));
        level = level < 0 ? 0 : entries - 1;
    }
    const WeaponPlayerDamageConfiguration* entry =
        weapon->Damage[static_cast<std::size_t>(level)].get();
    // An unset table slot gives no damage, and Attack then passes over the target without counting
    // it as struck.
    if (!entry) return std::nullopt;
    return static_cast<float>(entry->damage);
}

} // namespace game
