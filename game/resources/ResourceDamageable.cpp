#include "game/resources/ResourceDamageable.h"

#include "game/character/HelperStateMachine.h"
#include "game/pooling/EffectSpawner.h"
#include "game/pooling/SpawnUIDamage.h"
#include "game/resources/Outline.h"
#include "game/resources/ResourceRespawner.h"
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
    const std::size_t stages = resourcePercentDamageEffects.size();
    firedStages_.reserve(stages);
    firedOrder_.reserve(stages);
    liveOrder_.reserve(stages);
    for (std::size_t i = 0; i < stages; ++i)
        liveOrder_.push_back(i);
}

void ResourceDamageable::Regrow(const std::vector<ResourcePercentDamageEffect>& fresh) {
    // Every stage goes to the fired ones, then each comes back to its fresh place
    // and takes the fresh values: its piece list keeps the capacity it had, so
    // nothing grows (a list longer than any it had would, and is a scene change).
    for (std::size_t i = 0; i < resourcePercentDamageEffects.size(); ++i) {
        firedStages_.push_back(std::move(resourcePercentDamageEffects[i]));
        firedOrder_.push_back(i < liveOrder_.size() ? liveOrder_[i] : firedOrder_.size());
    }
    resourcePercentDamageEffects.clear();
    liveOrder_.clear();
    for (std::size_t place = 0; place < fresh.size(); ++place) {
        std::size_t from = 0;
        while (from < firedOrder_.size() && firedOrder_[from] != place)
            ++from;
        if (from < firedStages_.size())
            resourcePercentDamageEffects.push_back(std::move(firedStages_[from]));
        else
            resourcePercentDamageEffects.emplace_back();
        resourcePercentDamageEffects.back() = fresh[place];
        liveOrder_.push_back(place);
    }
    firedStages_.clear();
    firedOrder_.clear();
    lastAttackableTarget.Reset();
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
    // A pooled copy taken back is switched off the same way.
    if (isBeingDestroyed() || object().isBeingDestroyed() || (pooled && !object().activeSelf()))
        return;
    lastAttackableTarget = attackableTarget.object().handle();

    Corvane::GameData* data = RunData(engine());
    if (data) {
        platform::SceneObject* numberPoint = uiDamageSpawnTarget.get();
        if (SpawnUIDamage* numbers = data->SpawnUIDamage.get())
            numbers->SpawnEffect((numberPoint ? numberPoint : &object())->transform().position(),
                                 damage, &object());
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
        ResourceRespawner* respawner =
            pooled ? object().GetComponent<ResourceRespawner>() : nullptr;
        if (!respawner || !respawner->TakeBack()) scene().Destroy(object());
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
        const auto index = static_cast<std::size_t>(stage - resourcePercentDamageEffects.begin());
        if (pooled && index < liveOrder_.size()) {
            // Moved out, so the erase below frees nothing and Regrow finds it.
            firedStages_.push_back(std::move(*stage));
            firedOrder_.push_back(liveOrder_[index]);
            liveOrder_.erase(liveOrder_.begin() + static_cast<std::ptrdiff_t>(index));
        }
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
        // A pooled copy keeps its pieces, switched off, for its regrowth.
        if (tweens_ && pooled) {
            tweens_->LocalScale(t, platform::Vec3(0.f), kPieceShrink).OnComplete([piece] {
                piece->SetActive(false);
            });
        } else if (tweens_) {
            platform::Scene* pieceScene = &piece->scene();
            tweens_->LocalScale(t, platform::Vec3(0.f), kPieceShrink)
                .OnComplete([pieceScene, piece] { pieceScene->Destroy(*piece); });
        } else if (pooled) {
            piece->SetActive(false);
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
