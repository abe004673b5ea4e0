// Frames with icons and arrows whose targets move in and out of view allocate
// nothing once warm, including the frames that show, hide and rescale.

#include "PointerWorld.h"

#include "bench/AllocationCounter.h"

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
