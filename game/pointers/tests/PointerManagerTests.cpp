// The manager's frame: the band test, one removal a frame, making icons, the
// single instance, the pool of icons, and the direction kept out of the
// information log.

#include "PointerWorld.h"

#include "game/pointers/IPointerHolder.h"
#include "game/pointers/PointerLease.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace game;
using namespace game::testing;
using platform::Vec2;
using platform::Vec3;

namespace {

// Degrees taken to 0-360, so -135 and 225 compare equal.
float Turn(float degrees) {
    // fmod keeps the sign of its first argument, so the inner call can leave a negative angle.
    // Adding 360 lifts it above zero, and the outer call brings anything from 360 up back down:
    // -135 becomes 225 and stays there, while 225 becomes 585 and then 225 again.
    return std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f);
}

TEST_F(PointerWorld, ATargetInViewHidesItsIconAndOneOutOfViewShowsItOnTheBandTurnedToIt) {
    struct Case {
        const char* name;
        Vec3 target;
        bool shown;
        Vec2 at;     // where the icon sits, pixels
        float angle; // its turn about z, degrees
    };
    // At the player's depth the view reaches 3.25 m to either side and 5.77 m up
    // and down. The camera sits at z = -10, so the direction is the target's own
    // x and y.
    const Case cases[] = {
        {"ahead, in view", {1.f, 0.f, 5.f}, false, {}, 0.f},
        {"far right", {100.f, 0.f, 0.f}, true, {kWidth - kBorder, 960.f}, 0.f},
        {"far up", {0.f, 100.f, 0.f}, true, {540.f, kHeight - kBorder}, 90.f},
        // Leaves through the left side at (-3.25, -3.25): y = 960 * (1 - 3.25 / 5.77).
        {"far left and down", {-100.f, -100.f, 0.f}, true, {kBorder, 420.f}, -135.f},
    };
    std::vector<PointerIcon*> made;
    for (const Case& c : cases)
        made.push_back(&Icon(Target(c.name, c.target)));
    world.Frames(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const PointerIcon& icon = *made[i];
        EXPECT_EQ(icon._isShown, c.shown) << c.name;
        EXPECT_EQ(icon._image->enabled(), c.shown) << c.name;
        if (!c.shown) continue;
        EXPECT_NEAR(At(icon).x, c.at.x, 0.5f) << c.name;
        EXPECT_NEAR(At(icon).y, c.at.y, 0.5f) << c.name;
        EXPECT_NEAR(icon.transform().position().z, 10.f, 1e-3f)
            << c.name << ": the crossing point's depth";
        EXPECT_NEAR(Turn(icon.arrowAngle()), Turn(c.angle), 0.01f) << c.name;
    }
}

TEST_F(PointerWorld, ATargetInViewUnderAPanelShowsItsIconBesideThePanelOnTheLineFromThePlayer) {
    // Up and to the right of the player, in view: its screen point, then a panel
    // of the HUD drawn over it.
    PointerIcon& icon = Icon(Target("UnderThePanel", {2.f, 4.f, 0.f}));
    const Vec3 seen = camera->WorldToScreenPoint(Vec3(2.f, 4.f, 0.f));
    auto& panel = world.Object("Panel", &icons->transform().parent()->object());
    auto& rect = panel.AddComponent<platform::RectTransform>();
    rect.sizeDelta = Vec2(400.f, 300.f);
    panel.transform().SetPosition(Vec3(seen.x + 100.f, seen.y + 50.f, 0.f));
    manager->panels = {platform::MakeHandle(&rect)};
    world.Frames(1);
    ASSERT_TRUE(icon._isShown) << "a target under a panel counts as out of view";
    const platform::Rect r = rect.worldRect();
    const Vec2 at = At(icon), from(camera->WorldToScreenPoint(Vec3(0.f)));
    EXPECT_FALSE(r.Contains(at)) << "beside the panel, not under it";
    // On the line from the player's point to the target's, short of the panel's
    // lower edge (the line enters through it) by the border, or by as much as
    // the icon's half height (50) needs to clear it, the more.
    const Vec2 way = glm::normalize(Vec2(seen) - from);
    EXPECT_NEAR(std::abs(way.x * (at.y - from.y) - way.y * (at.x - from.x)), 0.f, 0.5f);
    EXPECT_NEAR(r.min.y - at.y, std::max(kBorder * way.y, 50.f), 0.5f);
    EXPECT_GT(Turn(icon.arrowAngle()), 0.f);
    EXPECT_LT(Turn(icon.arrowAngle()), 90.f) << "turned up and right, towards the target";

    panel.SetActive(false); // a switched-off panel hides nothing
    world.Frames(1);
    EXPECT_FALSE(icon._isShown);
}

TEST_F(PointerWorld, AnIconClampedIntoTheBandUnderAPanelMovesToThePanelsNearestFreeSide) {
    // Far up and a little to the left: the icon would sit on the band's top line,
    // left of the middle (x 412), where a panel (the counters) is drawn.
    PointerIcon& icon = Icon(Target("UpLeft", {-20.f, 150.f, 0.f}));
    auto& panel = world.Object("Counters", &icons->transform().parent()->object());
    auto& rect = panel.AddComponent<platform::RectTransform>();
    rect.sizeDelta = Vec2(600.f, 300.f);
    panel.transform().SetPosition(Vec3(300.f, kHeight - 150.f, 0.f)); // the top left corner
    manager->panels = {platform::MakeHandle(&rect)};
    world.Frames(1);
    ASSERT_TRUE(icon._isShown);
    const platform::Rect r = rect.worldRect();
    const Vec2 at = At(icon);
    EXPECT_FALSE(r.Contains(at)) << at.x << ", " << at.y;
    // Of the sides in the band, the nearer: beside the panel's right edge, by the
    // icon's half width (50, more than the border), 238 pixels away; under its
    // lower edge is 310.
    EXPECT_NEAR(at.x, r.max().x + 50.f, 0.5f);
    EXPECT_NEAR(at.y, kHeight - kBorder, 0.5f) << "still on the band's top line";
}

TEST_F(PointerWorld, IconsOnOneSpotOrCloseBySpreadAlongTheBandAndKeepTheirArrows) {
    manager->spacing = 120.f;
    // Two targets straight to the right of the player (the same spot on the
    // band) and one a little below them: all three on the right edge.
    PointerIcon& a = Icon(Target("A", {100.f, 0.f, 0.f}));
    PointerIcon& b = Icon(Target("B", {200.f, 0.f, 0.f}));
    PointerIcon& c = Icon(Target("C", {100.f, -2.f, 0.f}));
    world.Frames(1);
    const PointerIcon* all[] = {&a, &b, &c};
    for (std::size_t i = 0; i < std::size(all); ++i) {
        EXPECT_TRUE(all[i]->_isShown) << i;
        EXPECT_NEAR(At(*all[i]).x, kWidth - kBorder, 0.5f) << i << ": kept on the band";
        EXPECT_NEAR(Turn(all[i]->arrowAngle()), Turn(i == 2 ? -1.15f : 0.f), 0.2f) << i;
        for (std::size_t j = i + 1; j < std::size(all); ++j)
            EXPECT_GE(glm::distance(At(*all[i]), At(*all[j])), 120.f - 0.5f) << i << " and " << j;
    }
}

// What counts is whether the line from the player to the target leaves the view, not whether the
// target itself can be seen. In the third step the car is still in view at (2, 1), but the player
// has moved to x = -30, so the line crosses the left side and the icon shows there.
TEST_F(PointerWorld, TheIconHidesWhenItsTargetComesIntoViewAndShowsWhenItLeaves) {
    auto& car = Target("Car", Vec3(20.f, 0.f, 0.f));
    PointerIcon& icon = Icon(car);
    world.Frames(1);
    EXPECT_TRUE(icon._isShown);
    car.transform().SetPosition(Vec3(2.f, 1.f, 0.f));
    world.Frames(1);
    EXPECT_FALSE(icon._isShown);
    player->transform().SetPosition(Vec3(-30.f, 0.f, 0.f)); // the line now leaves on the left
    world.Frames(1);
    EXPECT_TRUE(icon._isShown);
    EXPECT_NEAR(At(icon).x, kBorder, 0.5f);
    // Player and target now coincide, so the direction between them has zero length. Normalizing
    // it without a check would give NaN, which the last expectation looks for in the icon's
    // position.
    car.transform().SetPosition(player->transform().position());
    world.Frames(1);
    EXPECT_FALSE(icon._isShown) << "a target on the player: no line, no pointer";
    EXPECT_FALSE(std::isnan(At(icon).x));
}

// The list is in the order of AddToList: A, B, C. A and B are released in the same frame by the
// two available ways, and C is moved, so C's position shows how far each pass of the manager got.
TEST_F(PointerWorld, ReleasedIconsGoOneAFrameAndTheIconsAfterARemovedOneStayPut) {
    auto& carA = Target("A", Vec3(100.f, 0.f, 0.f));
    auto& carB = Target("B", Vec3(0.f, 100.f, 0.f));
    auto& carC = Target("C", Vec3(-100.f, 0.f, 0.f));
    platform::Handle<PointerIcon> a = manager->AddToList(carA, PointerType::CarPointer_Wood);
    platform::Handle<PointerIcon> b = manager->AddToList(carB, PointerType::CarPointer_Wood);
    platform::Handle<PointerIcon> c = manager->AddToList(carC, PointerType::CarPointer_Wood);
    world.Frames(1);
    const Vec2 cBefore = At(*c);

    // This lets go of the icon but does not take it off the list at once; the manager does that in
    // its next pass.
    PointerManager::ReleaseIcon(a);
    EXPECT_FALSE(a) << "the caller's handle is emptied";
    // Release acts on the icon and leaves the handle b alone, so b can still be compared with the
    // list after the first frame.
    b->Release();
    carC.transform().SetPosition(Vec3(0.f, -100.f, 0.f)); // C would move to the bottom edge

    world.Frames(1);
    ASSERT_EQ(manager->pointerIcons.size(), 2u) << "one removal in the first frame";
    EXPECT_EQ(manager->pointerIcons[0].get(), b.get());
    EXPECT_EQ(At(*c), cBefore) << "the pass ended at the removal";
    EXPECT_EQ(icons->transform().childCount(), 3u) << "the removed icon's object is pooled";
    EXPECT_EQ(manager->pooledIcons(), 1u);

    world.Frames(1);
    ASSERT_EQ(manager->pointerIcons.size(), 1u) << "the second in the next frame";
    EXPECT_FALSE(b) << "destroyed with its object";
    // The second pass ended at B, which stands before C, so C has now missed two frames.
    EXPECT_EQ(At(*c), cBefore);

    world.Frames(1);
    // With nothing left to remove, the third pass reaches C and puts it at the bottom edge, 40
    // pixels up.
    EXPECT_NEAR(At(*c).y, kBorder, 0.5f) << "then C is placed again";
}

TEST_F(PointerWorld, AGoneTargetOrASwitchedOffIconEndsTheIconButASwitchedOffCanvasDoesNot) {
    auto& gone = Target("Gone", Vec3(100.f, 0.f, 0.f));
    auto& kept = Target("Kept", Vec3(-100.f, 0.f, 0.f));
    auto& offTarget = Target("Off", Vec3(0.f, 100.f, 0.f));
    platform::Handle<PointerIcon> goneIcon = manager->AddToList(gone, PointerType::CarPointer_Wood);
    platform::Handle<PointerIcon> keptIcon = manager->AddToList(kept, PointerType::CarPointer_Wood);
    platform::Handle<PointerIcon> offIcon =
        manager->AddToList(offTarget, PointerType::CarPointer_Wood);
    world.Frames(1);

    // The scene object goes, but nobody calls Release on its icon; the manager has to notice the
    // empty target by itself.
    world.scene().Destroy(gone); // removed at the end of this frame
    offIcon->object().SetActive(false);
    // The destroyed target is only gone after the first frame, and two icons have to be removed at
    // one a frame, so a single frame would not be enough.
    world.Frames(3);
    EXPECT_FALSE(goneIcon);
    EXPECT_FALSE(offIcon);
    ASSERT_EQ(manager->pointerIcons.size(), 1u);
    EXPECT_EQ(manager->pointerIcons[0].get(), keptIcon.get());

    // Only the parent is switched off, so the icon's own switch stays on, unlike offIcon above. If
    // the manager took an inactive parent for a switched-off icon, opening a panel would lose
    // every pointer.
    icons->SetActive(false); // the canvas under a full-screen panel
    world.Frames(2);
    EXPECT_TRUE(keptIcon);
    EXPECT_EQ(manager->pointerIcons.size(), 1u);
    icons->SetActive(true);
    world.Frames(1);
    EXPECT_TRUE(keptIcon->_isShown);
}

// The fixture lists Container_Wood twice, as "box-wood" and later as "second-wood", so the picture
// shows which line the lookup picks. No frame is needed: the icon has its parent, picture and type
// when AddToList returns.
TEST_F(PointerWorld, AnIconIsACopyOfTheTemplateUnderItsParentWithThePictureOfItsType) {
    auto& box = Target("Box", Vec3(0.f));
    PointerIcon& icon = Icon(box, PointerType::Container_Wood);
    EXPECT_EQ(icon.object().transform().parent(), &icons->transform());
    EXPECT_EQ(icon._image->picture, "box-wood") << "the first line of the type wins";
    EXPECT_EQ(icon.pointerType(), PointerType::Container_Wood);
    EXPECT_EQ(manager->pointerIcons.back().get(), &icon);
}

// Both failures return an empty handle and add nothing to the list, so callers have to test the
// result.
TEST_F(PointerWorld, ATypeWithoutAPictureOrATemplateWithoutAnIconMakesNothingAndSaysWhy) {
    platform::LogCapture capture(world.engine->log());
    auto& car = Target("Car", Vec3(0.f));
    EXPECT_FALSE(manager->AddToList(car, PointerType::CarPointer_Stone));
    EXPECT_TRUE(capture.ContainsError("no picture is configured for CarPointer_Stone"));

    // No object in this test is an IPointerHolder, so the pool is empty and AddToList has to copy
    // this template, which has no components at all.
    manager->_pointerPrefab = world.AddTemplate("Plain", R"({"name": "Plain"})");
    EXPECT_FALSE(manager->AddToList(car, PointerType::CarPointer_Wood));
    EXPECT_TRUE(capture.ContainsError("\"Plain\" has no PointerIcon"));
    // The failed copy leaves its parent only once a frame has run.
    world.Frames(1);
    EXPECT_EQ(icons->transform().childCount(), 0u) << "the failed copy is removed";
    EXPECT_TRUE(manager->pointerIcons.empty());
}

TEST_F(PointerWorld, EachFullContainerHoldsOnePointerHoweverOftenItReportsFull) {
    // The lease is kept beside the object it points at and starts out empty.
    struct Container {
        platform::SceneObject* object;
        PointerType type;
        PointerLease pointer;
    };
    Container containers[] = {
        {&Target("WoodBox", Vec3(100.f, 0.f, 0.f)), PointerType::Container_Wood, {}},
        {&Target("StoneBox", Vec3(-100.f, 0.f, 0.f)), PointerType::Container_Stone, {}},
        {&Target("WheatBox", Vec3(0.f, 100.f, 0.f)), PointerType::Container_Wheat, {}},
    };
    // Acquire is true in the second round as well: it reports that a pointer is held, not that one
    // was made.
    for (int round = 0; round < 2; ++round)
        for (Container& c : containers)
            EXPECT_TRUE(c.pointer.Acquire(*manager, *c.object, c.type));
    ASSERT_EQ(manager->pointerIcons.size(), 3u) << "a second report makes no second icon";
    EXPECT_EQ(containers[2].pointer.icon()->_image->picture, "box-wheat");

    containers[0].pointer.Release(); // the wood container is emptied
    EXPECT_FALSE(containers[0].pointer.held());
    // The lease reads as free right after Release, but the icon stays in the manager's list until
    // this frame's pass.
    world.Frames(1);
    ASSERT_EQ(manager->pointerIcons.size(), 2u);
    EXPECT_EQ(manager->pointerIcons[0].get(), containers[1].pointer.icon());
    EXPECT_TRUE(containers[0].pointer.Acquire(*manager, *containers[0].object, containers[0].type))
        << "full again: a new icon";
    EXPECT_EQ(manager->pointerIcons.size(), 3u);

    // This lease is never released by hand; it stops being held because its icon has ended. The
    // two icons left are those of the wheat box and the refilled wood box.
    world.scene().Destroy(*containers[1].object); // the manager ends its icon
    world.Frames(3);
    EXPECT_FALSE(containers[1].pointer.held());
    EXPECT_EQ(manager->pointerIcons.size(), 2u);
}

TEST_F(PointerWorld, TheDirectionGoesToTheTraceLogOnlyWhileTracingIsOnNotEveryFrameToInformation) {
    platform::Log& log = world.engine->log();
    platform::LogCapture capture(log);
    Icon(Target("A", Vec3(100.f, 0.f, 0.f)));
    Icon(Target("B", Vec3(-100.f, 0.f, 0.f)));
    world.Frames(10);
    EXPECT_TRUE(capture.lines().empty()) << "nothing by default: " << capture.lines()[0].text;

    log.SetTracing(true);
    world.Frames(2);
    ASSERT_EQ(capture.lines().size(), 4u) << "one line per icon per frame";
    EXPECT_EQ(capture.lines()[0].level, platform::LogLevel::Trace);
    EXPECT_NE(capture.lines()[0].text.find("points at 0.0 degrees"), std::string::npos)
        << capture.lines()[0].text;
    EXPECT_NE(capture.lines()[1].text.find("points at 180.0 degrees"), std::string::npos);
    log.SetTracing(false);
}

TEST_F(PointerWorld, TheFirstManagerIsTheInstanceAndALaterOneRemovesItself) {
    EXPECT_EQ(PointerManager::Instance(*world.engine), manager);
    // The object is active, so the component wakes inside AddComponent and has already given way
    // when the call returns.
    auto& second = world.Object("MorePointers").AddComponent<PointerManager>();
    EXPECT_FALSE(second.isLive()) << "switched off at once";
    EXPECT_EQ(PointerManager::Instance(*world.engine), manager);
    // Taken before the frame because the reference is no use once the component is removed, while
    // a handle then simply reads as empty.
    platform::Handle<PointerManager> later = second.handleAs<PointerManager>();
    world.Frames(1);
    EXPECT_FALSE(later) << "removed at the end of the frame";
    EXPECT_EQ(PointerManager::Instance(*world.engine), manager);
}

} // namespace

// It has no behaviour of its own; carrying the interface is enough to be counted when the pool is
// filled.
struct Holder : platform::Component, IPointerHolder {};

TEST_F(PointerWorld, IconsArePooledPerHolderAndAReusedOneIsFreshWhileItsLastHolderSeesItGone) {
    world.Object("Box").AddComponent<Holder>();
    auto& parked = world.Object("Parked car");
    parked.SetActive(false); // a car not bought yet still counts
    parked.AddComponent<Holder>();
    // The fixture woke the manager before these holders existed, so the pool is filled during this
    // frame and not at waking.
    world.Frames(1);
    ASSERT_EQ(manager->pooledIcons(), 2u) << "one switched-off icon per holder";
    EXPECT_EQ(icons->transform().childCount(), 2u);
    for (std::size_t i = 0; i < icons->transform().childCount(); ++i)
        EXPECT_FALSE(icons->transform().GetChild(i).object().activeSelf());

    auto& a = Target("A", Vec3(100.f, 0.f, 0.f));
    auto& b = Target("B", Vec3(-100.f, 0.f, 0.f));
    platform::Handle<PointerIcon> first = manager->AddToList(a, PointerType::CarPointer_Wood);
    platform::Handle<PointerIcon> second = manager->AddToList(b, PointerType::CarPointer_Wood);
    // A second icon for the same target is allowed here; holding one per container is the job of
    // PointerLease.
    platform::Handle<PointerIcon> extra = manager->AddToList(b, PointerType::CarPointer_Wood);
    ASSERT_TRUE(first && second && extra);
    EXPECT_EQ(manager->pooledIcons(), 0u);
    EXPECT_EQ(icons->transform().childCount(), 3u) << "an empty pool makes a new copy";
    world.Frames(1);
    ASSERT_TRUE(first->_isShown);

    // A raw pointer, because handles to the icon will read as empty after its release, while the
    // object itself lives on in the pool and can still be examined.
    PointerIcon* reused = first.get();
    // ReleaseIcon empties only the handle passed to it, so this copy shows what another holder
    // sees.
    platform::Handle<PointerIcon> lastHolder = first; // what a container kept
    PointerManager::ReleaseIcon(first);
    world.Frames(1);
    EXPECT_FALSE(lastHolder) << "the pooled icon reads as gone to whoever held it";
    EXPECT_FALSE(reused->object().activeSelf());
    EXPECT_FALSE(reused->_isShown);
    EXPECT_FALSE(reused->target);
    EXPECT_EQ(manager->pooledIcons(), 1u);

    auto& box = Target("Full box", Vec3(0.f, 100.f, 0.f));
    platform::Handle<PointerIcon> next = manager->AddToList(box, PointerType::Container_Stone);
    EXPECT_EQ(next.get(), reused) << "taken from the pool";
    // The same object is in use again at the same address, yet the old handle must stay empty;
    // otherwise a former holder could release the new holder's pointer.
    EXPECT_FALSE(lastHolder) << "the old handle does not reach the icon's next use";
    EXPECT_TRUE(reused->object().activeSelf());
    EXPECT_EQ(reused->target.get(), &box);
    EXPECT_EQ(reused->_image->picture, "box-stone");
    EXPECT_EQ(reused->pointerType(), PointerType::Container_Stone);
    EXPECT_FALSE(reused->_isShown) << "hidden until placed, as a fresh copy";
    EXPECT_EQ(icons->transform().childCount(), 3u);
    world.Frames(1);
    EXPECT_TRUE(next->_isShown);
    EXPECT_NEAR(At(*next).y, kHeight - kBorder, 0.5f) << "placed at its new target";
}
