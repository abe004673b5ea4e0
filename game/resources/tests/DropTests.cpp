// Dropped pieces, visual pieces, amount labels, and pools that stop growing.

#include "Gathering.h"

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;
using Corvane::ResourceType;
using platform::Vec3;

namespace {

// Drives the resource spawner, the counters and the label and number pools through a started game,
// moving time on in steps and checking what was counted, saved and returned to a pool. SetUp
// starts the game before each test body, so the spawner, player and labels are set by then, and
// From supplies a source object at a chosen point. The run times are measured against the piece
// template's timers of 0.4 and 0.6 seconds: 0.2 seconds is still mid-flight, 0.7 is past landing.
// One test uses the base fixture, because it must change the spawner lines before the game starts.
struct Drops : Gathering {
    void SetUp() override { StartGame(); }
    platform::SceneObject& From(Vec3 at) {
        auto& o = world.Object("From");
        o.transform().SetPosition(at);
        return o;
    }
};

TEST_F(Drops, APieceOfNothingStillFliesShakesTheWidgetAndSaves) {
    spawner->SpawnResource(ResourceType::Wood, 0, From(Vec3(0.f, 1.f, 0.f)).transform(),
                           player->transform());
    ASSERT_EQ(PiecesInFlight().size(), 1u);
    world.Run(0.7f);
    EXPECT_TRUE(PiecesInFlight().empty());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(counters->shakedResources, std::vector<ResourceType>{ResourceType::Wood});
    EXPECT_EQ(Count(ResourceType::Wood), 0);
    // widgets[0] is the wood block; it stays hidden because the count is still 0, although the
    // landing shook the widget and saved.
    EXPECT_FALSE(widgets[0].block->activeSelf());
}

TEST_F(Drops, APieceStartsWhereItDropsTumblesAndLandsUprightOnTheMovingPlayer) {
    spawner->SpawnResource(ResourceType::Stone, 4, From(Vec3(0.f, 1.f, 0.f)).transform(),
                           player->transform());
    // Containers in configuration order: wood pieces, wood visuals, stone pieces...
    platform::Transform* container = &spawner->transform().GetChild(2);
    // Wood and stone share one piece template, so a lookup by container name cannot tell them
    // apart. Index 2 follows from two containers per configured kind: 0 and 1 belong to wood, 2 is
    // the stone pieces.
    DroppedResource& piece = *container->GetChild(0).object().GetComponent<DroppedResource>();
    EXPECT_EQ(piece.transform().position(), Vec3(0.f, 1.f, 0.f));
    EXPECT_EQ(piece.addResourceType, ResourceType::Stone);
    EXPECT_GT(platform::math::Angle(piece.transform().rotation(), platform::math::Identity()), 0.f);
    world.Run(0.2f);
    EXPECT_GT(piece.transform().position().y, 1.f) << "on its arc";
    // The target moves while the piece is in the air. Landing at (-3, 0, 8) shows that the flight
    // follows the transform and not the position it had at the drop.
    player->transform().SetPosition(Vec3(-3.f, 0.f, 8.f));
    world.Run(0.5f);
    EXPECT_FALSE(piece.object().activeSelf());
    EXPECT_EQ(piece.transform().position(), Vec3(-3.f, 0.f, 8.f));
    EXPECT_LT(platform::math::Angle(piece.transform().rotation(), platform::math::Identity()),
              0.01f);
    EXPECT_EQ(Count(ResourceType::Stone), 4);
}

TEST_F(Drops, APieceForAHelperThatIsGoneMeanwhileIsReturnedAndCountsForNobody) {
    auto& helperObject = world.Object("Helper");
    auto& helper = helperObject.AddComponent<HelperStackDouble>();
    spawner->SpawnResource(ResourceType::Wood, 3, From(Vec3(0.f)).transform(),
                           helperObject.transform(), helper);
    world.Frames(3);
    // The helper goes after three frames, well before the piece can land, so the spawner has to
    // cope with a target that vanished mid-flight.
    world.scene().Destroy(helperObject);
    world.Run(0.7f);
    EXPECT_TRUE(PiecesInFlight().empty());
    EXPECT_EQ(Count(ResourceType::Wood), 0);
    EXPECT_EQ(saves, 0);
}

TEST_F(Drops, AVisualPieceFliesToItsEndAndCountsNothing) {
    auto& shop = world.Object("Shop");
    shop.transform().SetPosition(Vec3(10.f, 0.f, 10.f));
    spawner->SpawnFakeResource(ResourceType::Wood, player->transform(), shop.transform());
    Pool<MonoPooled>* pool = spawner->FakePoolOf(ResourceType::Wood);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->idleCount(), 0u);
    world.Run(0.4f);
    EXPECT_EQ(pool->idleCount(), 0u) << "at least half a second in the air";
    // Total time is now 0.4 + 0.65 = 1.05 seconds, by which the visual piece must be back in its
    // pool.
    world.Run(0.65f);
    EXPECT_EQ(pool->idleCount(), 1u);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(Count(ResourceType::Wood), 0);
    EXPECT_EQ(spawner->FakePoolOf(ResourceType::Wheat), nullptr) << "not configured";
    spawner->SpawnFakeResource(ResourceType::Wheat, player->transform(), shop.transform());
}

// The fixture configures no wheat: its drops cannot fly, and the error line
// says so once, not once per piece.
TEST_F(Drops, ADropOfAKindWithoutConfigurationIsLostWithOneErrorLine) {
    platform::LogCapture log(world.engine->log());
    // Three rounds of one counted and one visual drop make six lost pieces, yet only one error
    // line is expected.
    for (int i = 0; i < 3; ++i) {
        spawner->SpawnResource(ResourceType::Wheat, 2, From(Vec3(0.f)).transform(),
                               player->transform());
        spawner->SpawnFakeResource(ResourceType::Wheat, player->transform(),
                                   From(Vec3(5.f)).transform());
    }
    EXPECT_TRUE(log.ContainsError("Wheat has no spawner configuration; its pieces are lost"));
    EXPECT_EQ(log.CountErrors(), 1u);
    EXPECT_TRUE(PiecesInFlight().empty());
    world.Run(1.f);
    EXPECT_EQ(Count(ResourceType::Wheat), 0);
    EXPECT_EQ(saves, 0);
}

TEST_F(Gathering, AKindConfiguredTwiceIsASceneErrorAndTheFirstLineIsKept) {
    // This adds a second wood line with the two templates swapped. PiecesInFlight looks in the
    // container named after woodPiece, so finding the piece there shows that the first line won.
    spawnerLines.push_back({ResourceType::Wood, fakePiece, woodPiece});
    platform::LogCapture log(world.engine->log());
    StartGame();
    EXPECT_TRUE(
        log.ContainsError("ResourceSpawner: Wood is configured twice; the first line is kept"));
    spawner->SpawnResource(ResourceType::Wood, 1, player->transform(), player->transform());
    EXPECT_EQ(PiecesInFlight().size(), 1u) << "pieces from the first line's template";
}

TEST_F(Drops, AnAmountLabelPopsUpOverTheWorldPointThenJumpsToItsPlaceAndGoesBack) {
    ASSERT_NE(labels->pool(), nullptr);
    EXPECT_EQ(labels->pool()->createdCount(), 2u);
    EXPECT_EQ(hud->transform().childCount(), 4u + 2u) << "labels go straight under uiPositions";
    const Vec3 world3(2.f, 0.f, 5.f);
    labels->SpawnNewUIObject(25, world3);
    ResourceUI* label = nullptr;
    // The widgets share this parent and have no ResourceUI, and the idle label is inactive, so the
    // filter leaves just the label that was spawned.
    for (std::size_t i = 0; i < hud->transform().childCount(); ++i)
        if (auto* ui = hud->transform().GetChild(i).object().GetComponent<ResourceUI>();
            ui && ui->object().activeSelf())
            label = ui;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text->text, "25");
    EXPECT_EQ(label->transform().localScale(), Vec3(0.f));
    const Vec3 screen = world.scene().FindComponent<platform::Camera>()->WorldToScreenPoint(world3);
    EXPECT_NEAR(label->transform().position().x, screen.x, 1e-3f);
    EXPECT_NEAR(label->transform().position().y, screen.y, 1e-3f);
    world.Run(0.1f);
    EXPECT_EQ(label->transform().localScale(), Vec3(1.f));
    // 0.1 + 0.56 = 0.66 seconds after the spawn the label has finished its jump and is idle again,
    // which brings the idle count back to 2.
    world.Run(0.56f);
    EXPECT_FALSE(label->object().activeSelf());
    EXPECT_EQ(label->transform().position(), hud->transform().position());
    EXPECT_EQ(labels->pool()->idleCount(), 2u);
}

TEST_F(Drops, PoolsStopGrowingOnceWarmedUp) {
    auto sizes = [&] {
        std::vector<std::size_t> out{spawner->PoolOf(ResourceType::Wood)->createdCount(),
                                     numbers->pool()->createdCount()};
        if (auto* p = effects->PoolOf(EffectType::woodenResourseHit))
            out.push_back(p->createdCount());
        return out;
    };
    std::vector<std::size_t> warm;
    for (int round = 0; round < 8; ++round) {
        // Three hits of 10 use up the 30 health, at about 67, 33 and 0 percent, and so reach the
        // stages 80, 40 and 0. They yield 4 + 4 + 2 = 10 wood; the fourth hit adds nothing.
        ResourceDamageable& tree = Tree(30.f, {{80, 4, 2}, {40, 4, 2}, {0, 2, 1}});
        for (int hit = 0; hit < 4; ++hit) {
            tree.TakeDamage(10.f, player->transform());
            world.Run(0.3f);
        }
        world.Run(1.5f);
        // Rounds 0 to 2 fill the pools; the sizes after round 2 are the limit that rounds 3 to 7
        // must not exceed.
        if (round == 2) warm = sizes();
        if (round > 2) {
            EXPECT_EQ(sizes(), warm) << "round " << round;
        }
    }
    EXPECT_EQ(Count(ResourceType::Wood), 8 * 10);
}

} // namespace
