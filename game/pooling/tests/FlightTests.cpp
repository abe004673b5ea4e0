// The parabolic flight towards moving and fixed targets.

#include "GameWorld.h"

#include "game/pooling/ParaMoveScript.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game;
using game::testing::GameWorld;
using platform::Vec3;

namespace {

// Piece and player both start at the origin; tests move them before launching a flight. `world`
// comes first because it creates both objects.
struct Flight : ::testing::Test {
    GameWorld world;
    platform::SceneObject& piece = world.Object("Piece");
    platform::SceneObject& player = world.Object("Player");
};

TEST_F(Flight, EndsExactlyOnAMovingTargetAndCallsBackBeforeTheFinalPosition) {
    player.transform().SetPosition(Vec3(10.f, 0.f, 0.f));
    std::vector<Vec3> atCallback;
    // The callback records where the piece is and then moves the target, which separates the
    // position at the callback from the placement that follows it.
    ParaMoveScript::ParaMove(
        piece.transform(), player.transform(), 1.f,
        [&] {
            atCallback.push_back(piece.transform().position());
            // The target moves inside the callback: the last placement follows it.
            player.transform().SetPosition(Vec3(20.f, 0.f, 5.f));
        },
        0.f, 4.f, 0.f, false);

    // Half way in time, quadratic ease-out puts it 3/4 of the way, with 4·4·t(1-t) = 3 up.
    world.Run(0.5f);
    // The eased time is 1 - 0.5² = 0.75, and it drives both parts of the path: x is 10·0.75 = 7.5
    // and the arc is 16·0.75·0.25 = 3.
    EXPECT_NEAR(piece.transform().position().x, 7.5f, 0.05f);
    EXPECT_NEAR(piece.transform().position().y, 3.f, 0.05f);

    // The target walks on; the flight lands where it is at the end.
    for (int i = 0; i < 40 && atCallback.empty(); ++i) {
        player.transform().Translate(Vec3(0.f, 0.f, 0.1f));
        world.Frames(1);
    }
    ASSERT_EQ(atCallback.size(), 1u);
    EXPECT_NEAR(atCallback[0].x, 10.f, 1e-4f);
    EXPECT_NEAR(atCallback[0].y, 0.f, 1e-4f);
    EXPECT_NEAR(atCallback[0].z, 2.5f, 0.11f) << "on the target as it stood when the flight ended";
    EXPECT_EQ(piece.transform().position(), Vec3(20.f, 0.f, 5.f));
    world.Frames(5);
    EXPECT_EQ(piece.transform().position(), Vec3(20.f, 0.f, 5.f)) << "the flight is over";
    EXPECT_EQ(atCallback.size(), 1u);
}

TEST_F(Flight, TowardsAFixedPointWithOffsetsOnEveryAxis) {
    piece.transform().SetPosition(Vec3(0.f, 1.f, 0.f));
    int done = 0;
    ParaMoveScript::ParaMove(
        piece.transform(), Vec3(4.f, 1.f, 0.f), 0.4f, [&] { ++done; }, 2.f, 3.f, -1.f, false);
    world.Frames(1);
    const Vec3 p = piece.transform().position();
    // Start and end share the same y and z, so any change in those two after one frame comes from
    // the offsets alone: up for 3, backwards for -1.
    EXPECT_GT(p.x, 0.f);
    EXPECT_GT(p.y, 1.f);
    EXPECT_LT(p.z, 0.f);
    world.Run(0.42f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(piece.transform().position(), Vec3(4.f, 1.f, 0.f));
}

// The scale tween is stopped before a frame has run, so the scale is still exactly 1. The second
// flight starts from wherever the first had got to, and the first one's callback is dropped.
// Running 1.2 s outlasts all three, so a survivor would have shown itself.
TEST_F(Flight, StopsTheObjectsOwnTweensAndANewFlightReplacesTheOldOne) {
    int spins = 0, first = 0, second = 0;
    world.tweens->LocalScale(piece.transform(), Vec3(5.f), 1.f).OnComplete([&] { ++spins; });
    ParaMoveScript::ParaMove(
        piece.transform(), player.transform(), 0.5f, [&] { ++first; }, 0.f, 1.f, 0.f, false);
    world.Frames(3);
    ParaMoveScript::ParaMove(
        piece.transform(), Vec3(0.f, 0.f, 9.f), 0.5f, [&] { ++second; }, 0.f, 1.f, 0.f, false);
    world.Run(1.2f);
    EXPECT_EQ(spins, 0) << "stopped, not completed";
    EXPECT_EQ(piece.transform().localScale(), Vec3(1.f));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(piece.transform().position(), Vec3(0.f, 0.f, 9.f));
}

// Two flights share one target and one counter. Losing the flying object cancels its flight
// without a callback, while losing the target lets the flight finish.
TEST_F(Flight, AFlyingObjectOrTargetDestroyedMidFlightEndsItQuietly) {
    auto& other = world.Object("Other");
    int done = 0;
    player.transform().SetPosition(Vec3(6.f, 0.f, 0.f));
    ParaMoveScript::ParaMove(
        other.transform(), player.transform(), 0.5f, [&] { ++done; }, 0.f, 0.f, 0.f, false);
    ParaMoveScript::ParaMove(
        piece.transform(), player.transform(), 0.5f, [&] { ++done; }, 0.f, 0.f, 0.f, false);
    world.Frames(2);
    world.scene().Destroy(other);
    // Copied by value before the destruction, since the player's transform must not be read
    // afterwards.
    const Vec3 last = player.transform().position();
    world.scene().Destroy(player);
    world.Run(1.f);
    EXPECT_EQ(done, 1) << "only the piece that still exists lands";
    EXPECT_EQ(piece.transform().position(), last) << "on the target's last known position";
}

} // namespace
