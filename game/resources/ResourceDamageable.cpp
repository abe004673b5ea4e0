#include "game/resources/ResourceDamageable.h"

#include "game/character/HelperStateMachine.h"
#include "game/pooling/EffectSpawner.h"
#include "game/pooling/SpawnUIDamage.h"
#include "game/resources/Outline.h"
#include "game/resources/ResourceSpawner.h"
#include "game/resources/RunData.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace game {

namespace {
// The hit shake of every shakable part.
constexpr float kShakeDuration = 0.3f;
constexpr float kShakeStrength = 0.2f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.f;
// Removed pieces shrink away over this many seconds.
constexpr float kPieceShrink = 0.2f;
constexpr float kOutlineWidth = 2.f;
} // namespace

void ResourceDamageable::Awake() {
    tweens_ = engine().GetService<platform::TweenService>();
    Initialize();
}

void ResourceDamageable::Initialize() {
    currentHealth = MaxHealth();
}

float ResourceDamageable::MaxHealth() const {
    return damageableConfiguration ? damageableConfiguration->Health : 0.f;
}

DamageableType ResourceDamageable::GetDamageableType() const {
    return damageableConfiguration ? damageableConfiguration->DamageableType
                                   : DamageableType::Resource;
}

void ResourceDamageable::ActivateOutline() {
    if (Outline* outline = object().GetComponent<Outline>())
        outline->SetOutlineWidth(kOutlineWidth);
}

void ResourceDamageable::TakeDamage(float damage, platform::Transform& attackableTarget) {
    Hit(damage, attackableTarget, nullptr, false);
}

void ResourceDamageable::TakeDamage(float damage, platform::Transform& attackableTarget,
                                    HelperStateMachine& helperStateMachine) {
    auto* stack = dynamic_cast<IHelperStack*>(&helperStateMachine);
    if (!stack)
        engine().log().Error("ResourceDamageable: the helper {} has no stack to drop onto",
                             helperStateMachine.object().name());
    Hit(damage, attackableTarget, stack, true);
}

void ResourceDamageable::Hit(float damage, platform::Transform& attackableTarget,
                             IHelperStack* helper, bool byHelper) {
    // A hit landing in the frame the resource broke (several attackers swing at
    // once) finds it already on its way out.
    if (isBeingDestroyed() || object().isBeingDestroyed()) return;
    lastAttackableTarget = attackableTarget.object().handle();

    Corvane::GameData* data = RunData(engine());
    if (data) {
        platform::SceneObject* numberPoint = uiDamageSpawnTarget.get();
        if (SpawnUIDamage* numbers = data->SpawnUIDamage.get())
            numbers->SpawnEffect((numberPoint ? numberPoint : &object())->transform().position(),
                                 damage);
    }

    currentHealth -= damage;

    if (tweens_)
        for (const auto& handle : shakableObjects)
            if (platform::SceneObject* part = handle.get())
                tweens_->ShakeScale(part->transform(), kShakeDuration, kShakeStrength,
                                    kShakeVibrato, kShakeRandomness, true);

    FirePercentStages(helper, byHelper);

    // Exactly zero still stands, with an empty bar.
    if (currentHealth < 0.f) {
        currentHealth = 0.f;
        scene().Destroy(object());
    } else if (HealthBar* bar = healthBar.get()) {
        bar->UpdateHealth(currentHealth, MaxHealth(), false);
    }
}

void ResourceDamageable::FirePercentStages(IHelperStack* helper, bool byHelper) {
    const float maxHealth = MaxHealth();
    if (maxHealth <= 0.f) return;
    // One hit may pass several stages: each fires once, in list order.
    for (;;) {
        const float percent = currentHealth / maxHealth * 100.f;
        auto stage = resourcePercentDamageEffects.begin();
        while (stage != resourcePercentDamageEffects.end() &&
               !(percent < static_cast<float>(stage->Percent)))
            ++stage;
        if (stage == resourcePercentDamageEffects.end()) return;
        Fire(*stage, helper, byHelper);
        resourcePercentDamageEffects.erase(stage);
    }
}

void ResourceDamageable::Fire(const ResourcePercentDamageEffect& stage, IHelperStack* helper,
                              bool byHelper) {
    Corvane::GameData* data = RunData(engine());
    EffectSpawner* effects = data ? data->EffectSpawner.get() : nullptr;
    ResourceSpawner* spawner = data ? data->ResourceSpawner.get() : nullptr;
    platform::SceneObject* target = lastAttackableTarget.get();
    const std::size_t count = stage.DestroyObject.size();
    for (std::size_t i = 0; i < count; ++i) {
        platform::SceneObject* piece = stage.DestroyObject[i].get();
        if (!piece) continue;
        platform::Transform& t = piece->transform();
        // Off the resource, so that it outlives the resource's own removal.
        t.SetParent(nullptr, true);
        if (tweens_) {
            platform::Scene* pieceScene = &piece->scene();
            tweens_->LocalScale(t, platform::Vec3(0.f), kPieceShrink)
                .OnComplete([pieceScene, piece] { pieceScene->Destroy(*piece); });
        } else {
            scene().Destroy(*piece);
        }
        if (effects) effects->SpawnEffect(hitEffect, t, true);
        if (spawner && target && (helper || !byHelper)) {
            const std::int32_t amount =
                ResourcePercentDamageEffect::ShareOf(stage.AddResource, count, i);
            if (helper)
                spawner->SpawnResource(stage.ResourceType, amount, t, target->transform(), *helper);
            else
                spawner->SpawnResource(stage.ResourceType, amount, t, target->transform());
        }
    }
}

} // namespace game
