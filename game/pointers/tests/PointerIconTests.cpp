// One icon: hidden from the start, shown and hidden with a fade, pointed and released.

#include "PointerWorld.h"

#include "game/pointers/PointerIcon.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

// The icon on its own: the manager is switched off so that it does not show or
// hide it.
struct LoneIcon : PointerWorld {
    LoneIcon() { manager->SetEnabled(false); }
};

TEST_F(LoneIcon, AnIconStartsHiddenWithItsImageOffAndFadesInWhenShown) {
    auto& target = Target("Car", platform::Vec3(0.f));
    PointerIcon& icon = Icon(target);
    platform::Image& image = *icon._image;
    EXPECT_FALSE(icon._isShown) << "marked hidden when its object is made";
    EXPECT_FALSE(image.enabled());
    EXPECT_EQ(image.picture, "car-wood");
    EXPECT_EQ(icon.target.get(), &target);

    icon.Show();
    EXPECT_TRUE(icon._isShown);
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(image.alpha(), 0.f) << "transparent at once";
    world.Run(0.25f);
    EXPECT_GT(image.alpha(), 0.f);
    EXPECT_LT(image.alpha(), 1.f);
    icon.Show(); // shown already: the fade is not restarted
    world.Run(0.3f);
    EXPECT_EQ(image.alpha(), 1.f) << "opaque after half a second";

    icon.Hide();
    EXPECT_FALSE(icon._isShown);
    EXPECT_FALSE(image.enabled());
    world.Run(0.6f);
    EXPECT_EQ(image.alpha(), 0.f);
    image.SetAlpha(0.5f);
    icon.Hide(); // hidden already: nothing happens
    world.Run(0.6f);
    EXPECT_EQ(image.alpha(), 0.5f);
}

TEST_F(LoneIcon, AShowDuringTheHideFadeStartsFromTransparentBecauseItReplacesThatFade) {
    PointerIcon& icon = Icon(Target("Car", platform::Vec3(0.f)));
    icon.Show();
    world.Run(0.6f);
    icon.Hide();
    world.Run(0.1f); // the fade out is about a third of the way down
    icon.Show();
    world.Frames(1);
    EXPECT_LT(icon._image->alpha(), 0.2f) << "the fade in starts from 0, not from the fade out";
    world.Run(0.6f);
    EXPECT_EQ(icon._image->alpha(), 1.f);
    EXPECT_TRUE(icon._image->enabled());
}

TEST_F(LoneIcon, SetTargetSetsThePictureAndTheTargetAndReleaseEmptiesBoth) {
    auto& first = Target("Car", platform::Vec3(0.f));
    auto& second = Target("Box", platform::Vec3(0.f));
    PointerIcon& icon = Icon(first);
    icon.SetTarget(second.handle(), "other");
    EXPECT_EQ(icon.target.get(), &second);
    EXPECT_EQ(icon._image->picture, "other");
    icon.Release();
    EXPECT_FALSE(icon.target);
    EXPECT_EQ(icon._image->picture, "");
}

} // namespace
