/*
 * Owns the pool of money stacks and sends each new one jumping from a house to the ground. OnInit
 * sizes and builds the pool and then publishes the system in GameData, where the generators look
 * it up. SpawnMoney pulls a stack, sets its place, amount and rotation, and starts the jump; the
 * caller gets the scene object to keep track of.
 */
#include "game/economy/MoneySpawnSystem.h"

#include "game/economy/MoneyGenerator.h"
#include "game/pooling/FactoryMonoObject.h"
#include "game/pooling/FlyingFactory.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace game {

namespace {
constexpr int kPreCreated = 1;   // the least made in advance, with no money house in the scene
constexpr float kScatter = 0.5f; // landing spread around the end point, x and z
constexpr float kJumpHeight = 1.f;
constexpr int kJumps = 1;
constexpr float kJumpTime = 1.f;

// A rotation drawn uniformly from all orientations (three uniform draws mapped
// onto the unit quaternions, so no axis is favoured as with random angles).
platform::Quat UniformRotation(platform::Random& random) {
    // u1 splits the unit length between two pairs of components: r1 squared plus r2 squared is 1,
    // so the result needs no normalising. For u1 = 0.25, r1 is about 0.866 and r2 is 0.5. The
    // angles a and b turn each pair.
    const float u1 = random.Value();
    const float a = 2.f * std::numbers::pi_v<float> * random.Value();
    const float b = 2.f * std::numbers::pi_v<float> * random.Value();
    const float r1 = std::sqrt(1.f - u1);
    const float r2 = std::sqrt(u1);
    return platform::Quat(r2 * std::cos(b), r1 * std::sin(a), r1 * std::cos(a), r2 * std::sin(b));
}
} // namespace

int MoneySpawnSystem::StacksInAdvance() const {
    std::vector<MoneyGenerator*> generators;
    engine().scene().FindComponents(generators, platform::FindMode::IncludeInactive);
    // Three generators give 15 stacks; none gives 0, which is raised to 1.
    return std::max(kPreCreated, static_cast<int>(generators.size() * MoneyGenerator::kMaxStacks));
}

void MoneySpawnSystem::OnInit() {
    auto* files = engine().GetService<platform::SceneFiles>();
    PLATFORM_ASSERT(files, "MoneySpawnSystem: the engine has no SceneFiles service");
    if (moneyPrefab)
        moneyDropped_ = std::make_unique<Pool<DroppedMoney>>(
            std::make_unique<FlyingFactory<DroppedMoney>>(
                std::make_unique<FactoryMonoObject<DroppedMoney>>(*files, transform(), moneyPrefab,
                                                                  true)),
            StacksInAdvance());
    else
        engine().log().Error("MoneySpawnSystem on '{}': moneyPrefab is not set; no money stacks",
                             object().Path());
    // Registered even when moneyPrefab is not set; SpawnMoney then returns nullptr and the
    // generator adds nothing to its list.
    game->MoneySpawnSystem = handleAs<MoneySpawnSystem>();
}

platform::SceneObject* MoneySpawnSystem::SpawnMoney(std::int32_t money,
                                                    platform::Transform& startPosition,
                                                    platform::Transform& endPosition) {
    DroppedMoney* stack = moneyDropped_ ? moneyDropped_->Pull() : nullptr;
    if (!stack) return nullptr;
    platform::Transform& t = stack->transform();
    // Placed before the jump, which is given only an end point.
    t.SetPosition(startPosition.position());
    platform::Random& random = engine().random();
    const float x = random.Range(-kScatter, kScatter);
    const float z = random.Range(-kScatter, kScatter);
    // Overwrites the amount a reused stack still has from its last trip.
    stack->InitializeMoney(money);
    t.SetRotation(UniformRotation(random));
    const platform::Vec3 end = endPosition.position();
    // Only x and z are scattered, so the landing height is kept: an end of (10, 0, 4) with offsets
    // 0.3 and -0.2 becomes (10.3, 0, 3.8). Without the service the stack stays at the start and is
    // still returned.
    if (auto* tweens = engine().GetService<platform::TweenService>())
        tweens->Jump(t, platform::Vec3(end.x + x, end.y, end.z + z), kJumpHeight, kJumps,
                     kJumpTime);
    return &stack->object();
}

} // namespace game
