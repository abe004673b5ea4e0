/*
 * Turns a request for a resource kind into a pooled piece that flies from one transform to
 * another. OnInit builds a counted and a visual pool for each configured kind, and the spawn calls
 * pull from them, so a call made before OnInit finds no pool and its piece is lost. Counted pieces
 * carry their amount through DroppedResource::AddResource, while visual ones are flown from here
 * and return to their pool through a callback.
 */
#include "game/resources/ResourceSpawner.h"

#include "game/pooling/FactoryMonoObject.h"
#include "game/resources/DropFlight.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

namespace game {

namespace {
constexpr int kFakePreCreated = 1; // visual pieces, handed over one at a time
// Visual pieces: flight time, seconds.
constexpr float kFakeTimeMin = 0.5f;
constexpr float kFakeTimeMax = 1.f;

// The kind's numeric value is its slot in all the per-kind arrays. A negative value would become a
// huge index, so the single test against kTypeCount catches both ends of the range.
std::size_t IndexOf(Corvane::ResourceType type) {
    return static_cast<std::size_t>(type);
}
} // namespace

void ResourceSpawner::OnInit() {
    auto* files = engine().GetService<platform::SceneFiles>();
    PLATFORM_ASSERT(files, "ResourceSpawner: the engine has no SceneFiles service");
    for (const ResourceSpawnerConfiguration& c : resourceSpawnerConfigurations) {
        const std::size_t i = IndexOf(c.ResourceType);
        PLATFORM_ASSERT(i < kTypeCount, "ResourceSpawner: the resource type is out of range");
        // A filled slot means an earlier line named this kind. Skipping before either pool is made
        // keeps both pools of a kind from the same line.
        if (pools_[i]) {
            engine().log().Error("ResourceSpawner: {} is configured twice; the first line is kept",
                                 Corvane::ToString(c.ResourceType));
            continue;
        }
        pools_[i] = std::make_unique<Pool<DroppedResource>>(
            std::make_unique<FactoryMonoObject<DroppedResource>>(*files, transform(),
                                                                 c.ResourcePrefab, true),
            preCreated);
        fakePools_[i] =
            std::make_unique<Pool<MonoPooled>>(std::make_unique<FactoryMonoObject<MonoPooled>>(
                                                   *files, transform(), c.FakeResourcePrefab, true),
                                               kFakePreCreated);
    }
    // Registered after the loop, so code that reaches the spawner through GameData finds its pools
    // built.
    game->ResourceSpawner = handleAs<ResourceSpawner>();
}

// Null for a kind without a configuration line and for a value out of range, so callers must check
// the result.
Pool<DroppedResource>* ResourceSpawner::PoolOf(Corvane::ResourceType type) const {
    const std::size_t i = IndexOf(type);
    return i < kTypeCount ? pools_[i].get() : nullptr;
}

Pool<MonoPooled>* ResourceSpawner::FakePoolOf(Corvane::ResourceType type) const {
    const std::size_t i = IndexOf(type);
    return i < kTypeCount ? fakePools_[i].get() : nullptr;
}

void ResourceSpawner::ReportUnconfigured(Corvane::ResourceType type) {
    const std::size_t i = IndexOf(type);
    // A value out of range has no flag to set and returns unlogged. Counted and visual requests
    // share the flag, so a kind is reported once for both.
    if (i >= kTypeCount || reportedUnconfigured_[i]) return;
    reportedUnconfigured_[i] = true;
    engine().log().Error("ResourceSpawner on '{}': {} has no spawner configuration; its pieces "
                         "are lost",
                         object().Path(), Corvane::ToString(type));
}

DroppedResource* ResourceSpawner::Take(Corvane::ResourceType type,
                                       platform::Transform& spawnPosition) {
    Pool<DroppedResource>* pool = PoolOf(type);
    if (!pool) ReportUnconfigured(type);
    DroppedResource* piece = pool ? pool->Pull() : nullptr;
    // The piece is placed here because the caller starts its flight right after.
    if (piece) piece->transform().SetPosition(spawnPosition.position());
    return piece;
}

void ResourceSpawner::SpawnResource(Corvane::ResourceType resourceType, std::int32_t amount,
                                    platform::Transform& spawnPosition,
                                    platform::Transform& endPosition) {
    if (DroppedResource* piece = Take(resourceType, spawnPosition))
        piece->AddResource(resourceType, amount, endPosition);
}

void ResourceSpawner::SpawnResource(Corvane::ResourceType resourceType, std::int32_t amount,
                                    platform::Transform& spawnPosition,
                                    platform::Transform& endPosition,
                                    IHelperStack& helperStateMachine) {
    if (DroppedResource* piece = Take(resourceType, spawnPosition))
        piece->AddResource(resourceType, amount, endPosition, helperStateMachine);
}

void ResourceSpawner::SpawnFakeResource(Corvane::ResourceType resourceType,
                                        platform::Transform& spawnPosition,
                                        platform::Transform& endPosition) {
    Pool<MonoPooled>* pool = FakePoolOf(resourceType);
    if (!pool) ReportUnconfigured(resourceType);
    MonoPooled* piece = pool ? pool->Pull() : nullptr;
    if (!piece) return;
    piece->transform().SetPosition(spawnPosition.position());
    // Each piece draws its own duration, so pieces sent together arrive spread over half a second.
    const float time = engine().random().Range(kFakeTimeMin, kFakeTimeMax);
    // The callback holds a bare pointer, so the piece must stay alive until its flight ends.
    FlyDroppedPiece(piece->transform(), endPosition, time, [piece] { piece->ReturnToPool(); });
}

} // namespace game
