#pragma once
// ResourceSpawner: the pools of dropped pieces, one counted and one visual-only
// pool per resource kind, and the calls that send pieces flying.

#include "game/pooling/MonoPooled.h"
#include "game/pooling/Pool.h"
#include "game/resources/DroppedResource.h"
#include "game/resources/IHelperStack.h"
#include "game/resources/ResourceSpawnerConfiguration.h"

#include "framework/GameSystem.h"
#include "framework/ResourceTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class ResourceSpawner : public Corvane::GameSystemOf<ResourceSpawner> {
public:
    // --- Designer fields.
    // One line per kind that can drop or be handed over; a kind named twice is
    // a scene error (logged; the first line is kept).
    std::vector<ResourceSpawnerConfiguration> resourceSpawnerConfigurations;
    // Counted pieces of each kind made at the start: as many as are ever in
    // flight at once, so a frame never makes one (more helpers, more of them).
    int preCreated = 1;

    // Makes the pools and registers the spawner in GameData.
    void OnInit() override;

    // A counted piece from `spawnPosition` to `endPosition`, for the player.
    void SpawnResource(Corvane::ResourceType resourceType, std::int32_t amount,
                       platform::Transform& spawnPosition, platform::Transform& endPosition);
    // The same for a helper: the amount lands on its stack.
    void SpawnResource(Corvane::ResourceType resourceType, std::int32_t amount,
                       platform::Transform& spawnPosition, platform::Transform& endPosition,
                       IHelperStack& helperStateMachine);
    // A visual-only piece (resources handed to a shop); nothing is counted.
    void SpawnFakeResource(Corvane::ResourceType resourceType, platform::Transform& spawnPosition,
                           platform::Transform& endPosition);

    Pool<DroppedResource>* PoolOf(Corvane::ResourceType type) const;
    Pool<MonoPooled>* FakePoolOf(Corvane::ResourceType type) const;

private:
    DroppedResource* Take(Corvane::ResourceType type, platform::Transform& spawnPosition);
    // Logs, the first time for each kind, that a kind without a configuration
    // line was asked for: its pieces are lost.
    void ReportUnconfigured(Corvane::ResourceType type);

    static constexpr std::size_t kTypeCount = 4;
    // pools / fakePools: by ResourceType.
    std::array<std::unique_ptr<Pool<DroppedResource>>, kTypeCount> pools_;
    std::array<std::unique_ptr<Pool<MonoPooled>>, kTypeCount> fakePools_;
    std::array<bool, kTypeCount> reportedUnconfigured_{}; // by ResourceType
};

} // namespace game
