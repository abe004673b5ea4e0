#pragma once
// EffectSpawner: plays pooled hit effects by type. Every configured type gets
// its pool at the start, `preCreated` effects in it (a type configured later
// gets it at its first spawn); an effect returns itself after its template's
// timer.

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
    // Effects of each type made with its pool: as many as are ever shown at
    // once, so a frame of play never makes one.
    int preCreated = 1;

    // Makes the pools of the configured types.
    void Awake() override;

    // Registers the spawner in GameData.
    void OnInit() override;

    // Pulls an effect of `effectType` and puts it at `position`'s world position
    // (and rotation, with `customRotation`). A type without a configuration
    // logs "Effect <type> not initialized" (once) and shows nothing.
    void SpawnEffect(EffectType effectType, platform::Transform& position, bool customRotation);

    // The pool of a type, nullptr while it has none.
    Pool<TemporaryMonoPooled>* PoolOf(EffectType type) const;

private:
    void TryToInitializeEffect(EffectType type);
    void MakePool(std::size_t index, const EffectConfiguration& configuration);

    static constexpr std::size_t kTypeCount = 4;
    // effects: one pool per type.
    std::array<std::unique_ptr<Pool<TemporaryMonoPooled>>, kTypeCount> effects_;
    std::array<bool, kTypeCount> reportedUnconfigured_{};
};

} // namespace game
