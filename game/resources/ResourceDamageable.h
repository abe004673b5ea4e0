#pragma once
// ResourceDamageable: a tree, stone or wheat field that takes damage. Each hit
// shows a damage number, shakes the resource, fires the health stages passed
// (their pieces come off and drop resources that fly to the attacker) and
// updates the health bar; a hit that takes the health below zero removes the
// resource's object. Other code learns that a resource broke only by its object
// no longer existing (handles to it and its components read empty).
//
// A resource that is one of the respawn system's pooled copies (`pooled`) is not
// destroyed when it breaks but taken back by that system (ResourceRespawner::
// TakeBack): its removed pieces are switched off instead of destroyed, and its
// fired stages keep their storage, so that Regrow makes it whole again without
// making anything new.

#include "game/character/IDamageable.h"
#include "game/pooling/EffectType.h"
#include "game/resources/DamageableConfiguration.h"
#include "game/resources/HealthBar.h"
#include "game/resources/IHelperStack.h"
#include "game/resources/ResourcePercentDamageEffect.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/AssetRef.h"

#include <vector>

namespace platform {
class TweenService;
}

namespace game {

class ResourceDamageable : public platform::Component, public IDamageable {
public:
    // --- Designer fields.
    EffectType hitEffect = EffectType::resourceHit; // spawned at each removed piece
    // The stages still to fire, in the order they are tried; a stage leaves the
    // list when it fires.
    std::vector<ResourcePercentDamageEffect> resourcePercentDamageEffects;
    platform::Handle<HealthBar> healthBar;
    platform::Handle<platform::SceneObject> uiDamageSpawnTarget; // where damage numbers appear
    std::vector<platform::Handle<platform::SceneObject>> shakableObjects; // shaken on every hit
    platform::AssetRef<DamageableConfiguration> damageableConfiguration;

    // --- Run-time state.
    float currentHealth = 0.f; // the configuration's Health at wake-up
    platform::Handle<platform::SceneObject> lastAttackableTarget; // where drops fly to

    // --- IDamageable.
    DamageableType GetDamageableType() const override;
    void TakeDamage(float damage, platform::Transform& attackableTarget) override;
    // The helper's drops go onto its IHelperStack; a helper without one gets
    // nothing (logged).
    void TakeDamage(float damage, platform::Transform& attackableTarget,
                    HelperStateMachine& helperStateMachine) override;

    // Widens the object's Outline, if it has one, to 2.
    void ActivateOutline();
    // Back to full health.
    void Initialize();
    // Back to `fresh` (the stage list of a fresh copy of its template, pieces
    // included) and to full health, with no attacker: a pooled copy regrowing.
    void Regrow(const std::vector<ResourcePercentDamageEffect>& fresh);

    // --- Run-time state set by the respawn system on its pooled copies.
    bool pooled = false;

    void Awake() override;

private:
    // `byHelper` with no stack: the drops of this hit go to nobody.
    void Hit(float damage, platform::Transform& attackableTarget, IHelperStack* helper,
             bool byHelper);
    void FirePercentStages(IHelperStack* helper, bool byHelper);
    void Fire(const ResourcePercentDamageEffect& stage, IHelperStack* helper, bool byHelper);
    float MaxHealth() const;

    platform::TweenService* tweens_ = nullptr;
    // The fired stages of a pooled copy with their place in the fresh list; both
    // sized at wake-up.
    std::vector<ResourcePercentDamageEffect> firedStages_;
    std::vector<std::size_t> firedOrder_;
    std::vector<std::size_t> liveOrder_; // the fresh place of each stage still to fire
};

} // namespace game
