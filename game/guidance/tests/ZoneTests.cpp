// Tutorial zones: the marker, the outlines and the arrow kept on the nearest
// resource left while the zone's resources are broken one by one.

#include "GuidanceWorld.h"

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

// Mirrors kAboveResource in TutorialZone.cpp; the two must change together.
constexpr Vec3 kAbove{0.f, 2.f, 0.f};

struct Zones : GuidanceWorld {
    ResourceDamageable* near = nullptr;
    ResourceDamageable* tieA = nullptr; // two at the same distance, A listed first
    ResourceDamageable* tieB = nullptr;
    ResourceDamageable* outside = nullptr; // not in the zone, nearest of all

    // From the origin the distances are 8 m for both ties, 4 m for Near and 1 m for Outside.
    void SetUp() override {
        tieB = &Resource("TieB", Vec3(0.f, 0.f, 8.f));
        near = &Resource("Near", Vec3(4.f, 0.f, 0.f));
        tieA = &Resource("TieA", Vec3(0.f, 0.f, -8.f));
        outside = &Resource("Outside", Vec3(1.f, 0.f, 0.f));
    }
    Vec3 Pointed() {
        // A failed EXPECT_TRUE does not end the test, so the point starts at zero to give the
        // return a defined value.
        Vec3 point(0.f);
        EXPECT_TRUE(arrow->HasTarget(point));
        return point;
    }
};

TEST_F(Zones, ActivatingFillsTheMarkerOutlinesTheResourcesAndPointsAtTheNearest) {
    TutorialZone& zone = Zone({tieA, near, tieB});
    zone.ActivateZone();

    // Checked before any frame runs: the routine's first pass must happen inside ActivateZone.
    EXPECT_EQ(Pointed(), near->transform().position() + kAbove);
    EXPECT_TRUE(arrow->shown());
    EXPECT_EQ(zone.currentTarget.get(), &near->object());
    for (const ResourceDamageable* r : {tieA, near, tieB})
        EXPECT_EQ(OutlineOf(*r), 2.f) << r->object().name();
    // Outside is nearest to the player but not in the zone's list, so it gets neither outline nor
    // arrow.
    EXPECT_EQ(OutlineOf(*outside), 0.f);

    Frames(10); // 0.5 s of the 1 s fill
    EXPECT_GT(Marker(zone).fillAmount(), 0.f);
    EXPECT_LT(Marker(zone).fillAmount(), 1.f);
    // With the 10 frames above this makes 21 of 0.05 s, or 1.05 s, just past the 1 s fill.
    Frames(11);
    EXPECT_FLOAT_EQ(Marker(zone).fillAmount(), 1.f);
}

TEST_F(Zones, TheArrowMovesOnWithinAFifthOfASecondOfEachBreakAndStaysAfterTheLast) {
    TutorialZone& zone = Zone({tieB, near, tieA});
    zone.ActivateZone();
    Frames(1);

    Break(*near);
    Frames(4); // 0.2 s
    EXPECT_EQ(Pointed(), tieB->transform().position() + kAbove)
        << "of two equally near, the first listed";

    Break(*tieB);
    Frames(4);
    EXPECT_EQ(Pointed(), tieA->transform().position() + kAbove);
    EXPECT_EQ(zone.runningRoutines(), 1u);

    // Taken before the break, because Break destroys the object that tieA points to.
    const Vec3 last = tieA->transform().position() + kAbove;
    Break(*tieA);
    // 0.25 s, one frame more than the search interval, so the routine gets its last pass.
    Frames(5);
    EXPECT_TRUE(zone.ZoneCompleted());
    EXPECT_EQ(zone.runningRoutines(), 0u) << "nothing left to point at: the routine ended";
    EXPECT_EQ(Pointed(), last) << "the arrow stays where it was";
    EXPECT_TRUE(arrow->shown());
    EXPECT_EQ(zone.ResourceDamageables().size(), 3u) << "entries are never removed";
}

TEST_F(Zones, AZoneWithNothingLeftFillsItsMarkerButNeitherOutlinesNorPoints) {
    TutorialZone& empty = Zone({});
    TutorialZone& cleared = Zone({near});
    // The broken resource's entry stays in the list but reads empty, so this zone is clear with
    // one entry and the other with none.
    Break(*near);
    Frames(1);
    for (TutorialZone* zone : {&empty, &cleared}) {
        EXPECT_TRUE(zone->ZoneCompleted());
        zone->ActivateZone();
        EXPECT_EQ(zone->runningRoutines(), 0u);
    }
    Frames(21);
    EXPECT_FALSE(arrow->shown());
    EXPECT_FLOAT_EQ(Marker(empty).fillAmount(), 1.f);
    EXPECT_FLOAT_EQ(Marker(cleared).fillAmount(), 1.f);
}

TEST_F(Zones, DisablingStopsThePointingHidesTheArrowAndFadesTheMarker) {
    TutorialZone& zone = Zone({near, tieA});
    zone.ActivateZone();
    // Lets the 1 s fill finish before the zone is disabled.
    Frames(21);
    zone.DisableZone();
    EXPECT_EQ(zone.runningRoutines(), 0u);
    EXPECT_FALSE(arrow->shown());
    // 0.25 s, longer than the 0.2 s fade.
    Frames(5);
    EXPECT_FLOAT_EQ(Marker(zone).color.a, 0.f);

    // Near was the arrow's target, so a routine still running would move on to TieA within these
    // 0.5 s.
    Break(*near);
    Frames(10);
    Vec3 point;
    EXPECT_FALSE(arrow->HasTarget(point)) << "a disabled zone points no more";
}

} // namespace
