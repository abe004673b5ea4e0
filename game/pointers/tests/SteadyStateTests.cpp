// Frames with icons and arrows whose targets move in and out of view allocate
// nothing once warm, including the frames that show, hide and rescale, and so
// do icons taken from the pool and given back.

#include "PointerWorld.h"

#include "game/pointers/IPointerHolder.h"
#include "game/pointers/PointerLease.h"
#include "testing/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

TEST_F(PointerWorld, FramesThatMoveShowAndHidePointersAllocateNothingOnceWarm) {
    std::vector<platform::SceneObject*> targets;
    for (int i = 0; i < 6; ++i) {
        targets.push_back(&Target("Target", Vec3(0.f)));
        Icon(*targets.back(), PointerType::Container_Wood);
    }
    auto& arrowObject = world.Object("Arrow", icons);
    arrowObject.SetActive(false);
    auto& image = arrowObject.AddComponent<platform::Image>();
    auto& arrow = arrowObject.AddComponent<MapArrowPointer>();
    arrow.image = platform::MakeHandle(&image);
    arrow.borderSize = kBorder;
    arrowObject.SetActive(true);
    arrow.SetTarget(targets[0]->handle(), "pic");

    // Each target circles the player on its own radius, so the icons cross the
    // edge of the view (and the arrow its band) again and again.
    int frame = 0;
    const auto step = [&](int frames) {
        for (int f = 0; f < frames; ++f, ++frame) {
            for (std::size_t i = 0; i < targets.size(); ++i) {
                const float a = 0.05f * static_cast<float>(frame) + static_cast<float>(i);
                const float r = 2.f + 3.f * static_cast<float>(i);
                targets[i]->transform().SetPosition(Vec3(r * std::cos(a), r * std::sin(a), 0.f));
            }
            world.Frames(1);
        }
    };
    step(300);
    int shown = 0;
    for (const auto& icon : manager->pointerIcons)
        shown += icon->_isShown ? 1 : 0;
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 6) << "some icons in view, some not";

    const std::uint64_t before = bench::AllocationCount();
    step(600);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
}

} // namespace

namespace {

struct Holder : platform::Component, IPointerHolder {};

// Containers filling and emptying: every icon comes from the pool and goes back
// to it, so taking and releasing them allocates nothing either.
TEST_F(PointerWorld, IconsTakenAndReleasedAgainAndAgainAllocateNothingOnceWarm) {
    std::vector<platform::SceneObject*> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(&Target("Box", Vec3(100.f * static_cast<float>(i + 1), 0.f, 0.f)));
        boxes.back()->AddComponent<Holder>();
    }
    world.Frames(1);
    std::vector<PointerLease> leases(boxes.size());
    const auto fillAndEmpty = [&] {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            ASSERT_TRUE(leases[i].Acquire(*manager, *boxes[i], PointerType::Container_Wood));
        world.Frames(2);
        for (PointerLease& lease : leases)
            lease.Release();
        world.Frames(static_cast<int>(boxes.size()) + 1); // one removal a frame
    };
    fillAndEmpty();
    const std::uint64_t before = bench::AllocationCount();
    for (int round = 0; round < 5; ++round)
        fillAndEmpty();
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_EQ(manager->pooledIcons(), boxes.size());
    EXPECT_EQ(icons->transform().childCount(), boxes.size());
}

} // namespace
