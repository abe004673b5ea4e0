#pragma once
// MoneyGenerator: a built house that makes money. While the component is live a
// ring fills over the configuration's Timer; each time it is full, a stack of
// money jumps from `startPosition` to the ground at `dropMoneyPosition` and the
// ring starts again. At most kMaxStacks of its stacks lie at once: a ring that
// fills while they do is lost.
//
// The cycle is carried by tweens alone (no per-frame callback), so a generator
// whose house is not built costs nothing. Switching it off stops its ring, and
// switching it on again starts the ring from empty.

#include "game/economy/MoneyGeneratorConfiguration.h"

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/scene/AssetRef.h"

#include <array>
#include <cstddef>
#include <vector>

namespace platform {
class Image;
class SceneObject;
class TweenService;
} // namespace platform

namespace game {

class MoneyGenerator : public platform::Component {
public:
    static constexpr std::size_t kMaxStacks = 5;

    // --- Designer fields.
    platform::Handle<platform::Image> slider; // the ring; its fill shows the progress
    platform::Handle<platform::SceneObject> dropMoneyPosition; // where stacks land
    platform::Handle<platform::SceneObject> startPosition;     // where stacks jump from
    platform::AssetRef<MoneyGeneratorConfiguration> moneyGeneratorConfiguration;
    std::vector<platform::Handle<platform::Image>> moneyImage; // decoration, faded in at start
    // Metres between neighbouring landing spots round dropMoneyPosition: a row
    // of three along z and two beside it, so at least a stack's width keeps
    // the stacks lying at once apart.
    float stackSpacing = 0.65f;

    // --- Run-time state: the stacks this generator put out that have not yet
    // gone back to their pool (lying, or flying to the player).
    std::vector<platform::Handle<platform::SceneObject>> spawnedMoney;

    // Starts the ring from empty: fill 0, the ring's tweens stopped, the ring
    // faded in, then filled over Timer; a full ring starts the next cycle and
    // puts out a stack.
    void StartCycle();
    // Puts out one stack unless kMaxStacks of this generator's stacks are still
    // out; stacks back in their pool are forgotten first.
    void AddMoney();

    // Makes room for kMaxStacks stacks here, at load: a house bought in play
    // wakes without growing anything.
    MoneyGenerator();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RingFull();

    // The first of the kMaxStacks landing spots that none of this generator's
    // stacks still out holds.
    std::size_t FreeSlot() const;

    platform::TweenService* tweens_ = nullptr;
    bool reportedUnset_ = false;
    // The stack last put on each landing spot: stacks lying at once never overlap.
    std::array<platform::Handle<platform::SceneObject>, kMaxStacks> slots_{};
};

} // namespace game
