// Resources that grow back after the respawn system's timer.

#include "ResourceRules.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

// No tree with a respawner exists when the game starts, so no copies are made ahead and the system
// has no children until something grows back. Wood_2 keeps the GrownTree template from
// ResourceRules.
struct Respawns : ResourceRules {
    void SetUp() override { StartWithPlayer(); }

    ResourceDamageable& RespawningTree(Vec3 at, float yaw) {
        ResourceDamageable& tree = Tree(10.f, {}, at);
        tree.transform().SetEulerAngles(Vec3(0.f, yaw, 0.f));
        tree.object().AddComponent<ResourceRespawner>().respawerType = ResourceRespawerType::Wood_2;
        return tree;
    }
    // The copies the respawn system made.
    std::vector<platform::SceneObject*> Grown() const {
        // This lists every child, switched on or not, so a copy waiting for reuse would be counted
        // too.
        std::vector<platform::SceneObject*> out;
        for (std::size_t i = 0; i < respawns->transform().childCount(); ++i)
            out.push_back(&respawns->transform().GetChild(i).object());
        return out;
    }
};

TEST_F(Respawns, ABrokenTreeGrowsBackAtItsPlaceAfterTheTimerAndAgainAfterEachBreak) {
    EXPECT_EQ(bootstrap->GameData()->ResourceRespawnSystem.get(), respawns);
    ResourceDamageable& tree = RespawningTree(Vec3(3.f, 0.f, 4.f), 30.f);
    // The rotation is kept by value because the tree is gone by the time it is compared.
    const platform::Quat turned = tree.transform().rotation();
    Break(tree);
    world.Frames(1);
    EXPECT_EQ(world.scene().Find("Tree"), nullptr);
    EXPECT_EQ(respawns->pendingRespawns(), 1u);

    // With a timer of 5 this stops about 4.9 seconds after the break. The next 0.15 seconds pass
    // the timer by a little, soon enough to catch the copy while its pop-in shake still changes
    // the scale.
    world.Run(static_cast<float>(respawnTimer) - 0.1f);
    EXPECT_TRUE(Grown().empty()) << "not before the timer";
    world.Run(0.15f);
    ASSERT_EQ(Grown().size(), 1u);
    platform::SceneObject& copy = *Grown()[0];
    EXPECT_EQ(copy.name(), "GrownTree");
    EXPECT_NEAR(copy.transform().position().x, 3.f, 1e-5f);
    EXPECT_NEAR(copy.transform().position().z, 4.f, 1e-5f);
    EXPECT_LT(platform::math::Angle(copy.transform().rotation(), turned), 0.01f);
    auto* regrown = copy.GetComponent<ResourceDamageable>();
    ASSERT_NE(regrown, nullptr);
    EXPECT_EQ(regrown->resourcePercentDamageEffects.size(), 1u) << "every stage again";
    EXPECT_NE(copy.transform().localScale(), Vec3(1.f)) << "popping in with a shake";
    world.Run(0.35f);
    EXPECT_EQ(copy.transform().localScale(), Vec3(1.f)) << "the shake ends on the start scale";
    EXPECT_EQ(respawns->pendingRespawns(), 0u);

    // The handle is taken before the break to show that it goes dead, even if the regrown copy
    // takes the same place under the system.
    const auto firstCopy = copy.handle();
    Break(*regrown);
    world.Run(static_cast<float>(respawnTimer) + 0.1f);
    EXPECT_FALSE(firstCopy);
    ASSERT_EQ(Grown().size(), 1u) << "the copy broke and grew back in its turn";
}

// Looks at the respawn system while the scene is torn down.
struct TeardownProbe : platform::Component {
    // This must be set before the component is destroyed, since calling an empty std::function
    // throws.
    std::function<void()> onDestroy;
    void OnDestroy() override { onDestroy(); }
};

// The tree stands first in the scene, so it is removed while the framework and
// the respawn system still exist: only the teardown flag tells them apart.
TEST_F(Respawns, NothingGrowsBackFromATeardown) {
    ResourceDamageable& tree = RespawningTree(Vec3(0.f), 0.f);
    // The tree goes first and the probe second, so the probe looks after the tree's removal and
    // before the respawn system's own.
    tree.transform().SetSiblingIndex(0);
    auto& probeObject = world.Object("Probe");
    probeObject.transform().SetSiblingIndex(1);
    // The starting value is one the test cannot accept, so a probe that never ran fails the check
    // instead of passing it with a zero.
    std::size_t pendingAtTeardown = 99;
    probeObject.AddComponent<TeardownProbe>().onDestroy = [&] {
        pendingAtTeardown = respawns->pendingRespawns();
    };
    platform::LogCapture log(world.engine->log());
    world.scene().TearDown();
    EXPECT_EQ(pendingAtTeardown, 0u);
    EXPECT_EQ(log.CountErrors(), 0u);
}

TEST_F(Respawns, AKindWithoutATemplateGrowsNothingAndSaysSo) {
    ResourceDamageable& tree = Tree(10.f, {});
    // The fixture configures Wood_2 alone, so Stone_1 has no line to grow from.
    tree.object().AddComponent<ResourceRespawner>().respawerType = ResourceRespawerType::Stone_1;
    platform::LogCapture log(world.engine->log());
    Break(tree);
    world.Run(static_cast<float>(respawnTimer) + 0.1f);
    EXPECT_TRUE(Grown().empty());
    EXPECT_TRUE(log.ContainsError("no template grows back for Stone_1"));
}

// This uses ResourceRules directly because Respawns starts the game in SetUp, which is too late to
// set build.
TEST_F(ResourceRules, AKindConfiguredTwiceKeepsItsFirstTemplate) {
    build = [this](platform::SceneObject&) {
        // The new line lands behind the Wood_2 line BuildMore already added, so GrownTree is first
        // and Icon is the duplicate.
        respawns->respawnConfigurations.push_back({ResourceRespawerType::Wood_2, iconTemplate});
    };
    // The capture opens before the start because the duplicate is reported while the game starts.
    platform::LogCapture log(world.engine->log());
    StartWithPlayer();
    EXPECT_TRUE(log.ContainsError("Wood_2 is configured twice; the first line is kept"));
    EXPECT_EQ(respawns->respawnPools[static_cast<std::size_t>(ResourceRespawerType::Wood_2)],
              grownTree);
}

} // namespace
