#pragma once
// EffectSpawner: plays pooled hit effects by type. Each type gets its pool on
// its first spawn; an effect returns itself after its template's timer.

#include "game/pooling/EffectConfiguration.h"
#include "game/pooling/Pool.h"
#include "game/pooling/TemporaryMonoPooled.h"

#include "framework/GameSystem.h"

#include <array>
#include <memory>
#include <vector>

namespace game {

class EffectSpawner : public Corvane::GameSystemOf<EffectSpawner> {
public:
    // --- Designer fields.
    std::vector<EffectConfiguration> effectConfigurations; // the first line of a type is used

    // Registers the spawner in GameData.
    void OnInit() override;

    // Pulls an effect of `effectType` and puts it at `position`'s world position
    // (and rotation, with `customRotation`). A type without a configuration
    // logs "Effect <type> not initialized" and shows nothing.
    void SpawnEffect(EffectType effectType, platform::Transform& position, bool customRotation);

    // The pool of a type, nullptr before its first spawn.
    Pool<TemporaryMonoPooled>* PoolOf(EffectType type) const;

private:
    void TryToInitializeEffect(EffectType type);

    static constexpr std::size_t kTypeCount = 4;
    // effects: one pool per type, made on first use.
    std::array<std::unique_ptr<Pool<TemporaryMonoPooled>>, kTypeCount> effects_;
};

} // namespace game
