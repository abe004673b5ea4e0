/*
 * Plays hit effects from pools, one per effect type, kept in effects_ by the type's number. Awake
 * builds pools for the configured types, and SpawnEffect builds a missing one on demand before
 * pulling from it and placing the effect.
 */
#include "game/pooling/EffectSpawner.h"

#include "game/pooling/FactoryMonoObject.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

namespace game {

namespace {
std::size_t IndexOf(EffectType type) {
    return static_cast<std::size_t>(type);
}
} // namespace

void EffectSpawner::Awake() {
    for (const EffectConfiguration& configuration : effectConfigurations) {
        const std::size_t i = IndexOf(configuration.effectType);
        // When two lines name the same type the first wins, as in the search of
        // TryToInitializeEffect.
        if (i < kTypeCount && !effects_[i]) MakePool(i, configuration);
    }
}

void EffectSpawner::OnInit() {
    game->EffectSpawner = handleAs<EffectSpawner>();
}

// Looks up without building: null for a type out of range or without a pool yet.
Pool<TemporaryMonoPooled>* EffectSpawner::PoolOf(EffectType type) const {
    const std::size_t i = IndexOf(type);
    return i < kTypeCount ? effects_[i].get() : nullptr;
}

void EffectSpawner::TryToInitializeEffect(EffectType type) {
    const std::size_t i = IndexOf(type);
    PLATFORM_ASSERT(i < kTypeCount, "EffectSpawner: the effect type is out of range");
    if (effects_[i]) return;
    for (const EffectConfiguration& configuration : effectConfigurations)
        if (configuration.effectType == type) return MakePool(i, configuration);
    // An unconfigured type is logged once, however often it is spawned.
    if (reportedUnconfigured_[i]) return;
    reportedUnconfigured_[i] = true;
    engine().log().Error("Effect {} not initialized", platform::EnumToName(type));
}

void EffectSpawner::MakePool(std::size_t index, const EffectConfiguration& configuration) {
    auto* files = engine().GetService<platform::SceneFiles>();
    PLATFORM_ASSERT(files, "EffectSpawner: the engine has no SceneFiles service");
    effects_[index] = std::make_unique<Pool<TemporaryMonoPooled>>(
        std::make_unique<FactoryMonoObject<TemporaryMonoPooled>>(*files, transform(),
                                                                 configuration.effect, true),
        preCreated);
}

void EffectSpawner::SpawnEffect(EffectType effectType, platform::Transform& position,
                                bool customRotation) {
    TryToInitializeEffect(effectType);
    // The index was range-checked by the call above, which must stay first. The slot is still null
    // when no line configures the type, and then nothing is spawned.
    Pool<TemporaryMonoPooled>* pool = effects_[IndexOf(effectType)].get();
    if (!pool) return;
    TemporaryMonoPooled* effect = pool->Pull();
    if (!effect) return;
    // Without customRotation the caller's rotation is ignored and just the position is set here.
    if (customRotation)
        effect->transform().SetPositionAndRotation(position.position(), position.rotation());
    else
        effect->transform().SetPosition(position.position());
}

} // namespace game
