/*
 * Builds the pool of money stacks at start-up and throws single stacks from one place to another.
 * OnInit must run before a stack can be had, and it also publishes the system in the shared game
 * data, where the generators look for it. A spawned stack is pulled, placed, given its amount and
 * sent jumping, and its scene object goes back to the caller.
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

// A turn about the vertical drawn at random: a stack lies flat on the ground.
platform::Quat RandomYaw(platform::Random& random) {
    return platform::math::AngleAxis(360.f * random.Value(), platform::Vec3(0.f, 1.f, 0.f));
}
} // namespace

// Unbuilt houses count too, so buying one later needs no new stacks for it: three generators give
// 3 x 5 = 15, and none gives 1.
int MoneySpawnSystem::StacksInAdvance() const {
    std::vector<MoneyGenerator*> generators;
    engine().scene().FindComponents(generators, platform::FindMode::IncludeInactive);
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
    // Set even without a prefab, so callers find the system and get null from SpawnMoney.
    game->MoneySpawnSystem = handleAs<MoneySpawnSystem>();
}

platform::SceneObject* MoneySpawnSystem::SpawnMoney(std::int32_t money,
                                                    platform::Transform& startPosition,
                                                    platform::Transform& endPosition) {
    platform::Random& random = engine().random();
    // Drawn in separate statements, which fixes the order of the two draws; as call arguments
    // their order would be unspecified.
    const float x = random.Range(-kScatter, kScatter);
    const float z = random.Range(-kScatter, kScatter);
    return SpawnMoney(money, startPosition, endPosition, platform::Vec3(x, 0.f, z));
}

platform::SceneObject* MoneySpawnSystem::SpawnMoney(std::int32_t money,
                                                    platform::Transform& startPosition,
                                                    platform::Transform& endPosition,
                                                    platform::Vec3 landing) {
    DroppedMoney* stack = moneyDropped_ ? moneyDropped_->Pull() : nullptr;
    if (!stack) return nullptr;
    platform::Transform& t = stack->transform();
    // Placed before the jump starts, because Jump is given only the end point.
    t.SetPosition(startPosition.position());
    stack->InitializeMoney(money);
    t.SetRotation(RandomYaw(engine().random()));
    const platform::Vec3 end = endPosition.position();
    // Only the x and z of the landing offset are used; the height is the end point's. With no
    // tween service the stack stays at the start position and is still returned.
    if (auto* tweens = engine().GetService<platform::TweenService>())
        tweens->Jump(t, platform::Vec3(end.x + landing.x, end.y, end.z + landing.z), kJumpHeight,
                     kJumps, kJumpTime);
    // A generator keeps this object's handle to count the stack and hold its landing spot; a null
    // result leaves that spot free.
    return &stack->object();
}

} // namespace game
