#pragma once
// MoneySpawnSystem: the pool of money stacks and the one way stacks come into
// the world. The pool is made at OnInit from `moneyPrefab` with as many stacks
// in advance as the scene's money houses can have out at once (each its
// MoneyGenerator::kMaxStacks; at least one), each ready to fly, so no house
// grows it in play. Its stacks live under an object named after the template,
// under this system's object.

#include "game/economy/DroppedMoney.h"
#include "game/pooling/Pool.h"

#include "framework/GameSystem.h"

#include "platform/scene/TemplateRef.h"

#include <cstdint>
#include <memory>

namespace game {

class MoneySpawnSystem : public Corvane::GameSystemOf<MoneySpawnSystem> {
public:
    // --- Designer field.
    platform::TemplateRef moneyPrefab; // a template with a DroppedMoney

    // Makes the pool and registers the system in GameData.
    void OnInit() override;

    // A stack of `money` at `startPosition`, turned at random about the
    // vertical (it lies flat), jumping (1 unit high, once, over 1 s) to
    // `endPosition` moved by up to half a unit in x and z. Its scene object,
    // or nullptr when the pool cannot make one.
    platform::SceneObject* SpawnMoney(std::int32_t money, platform::Transform& startPosition,
                                      platform::Transform& endPosition);
    // The same, landing at `endPosition` moved by `landing` (x and z): the
    // caller's own spot for it, so that stacks lying at once keep apart.
    platform::SceneObject* SpawnMoney(std::int32_t money, platform::Transform& startPosition,
                                      platform::Transform& endPosition, platform::Vec3 landing);

    Pool<DroppedMoney>* moneyDropped() const { return moneyDropped_.get(); }

private:
    // The stacks made at OnInit: kMaxStacks for every generator in the scene,
    // inactive ones included.
    int StacksInAdvance() const;

    std::unique_ptr<Pool<DroppedMoney>> moneyDropped_;
};

} // namespace game
