// Regrowth from the respawn system's pool: copies made at init, reused after
// they break, each regrown copy exactly a fresh copy of its template, and the
// regrowth cycle allocating nothing once warm.

#include "ResourceRules.h"

#include "testing/AllocationCounter.h"

#include "game/character/AttackTarget.h"
#include "game/pooling/CameraBillboard.h"
#include "game/resources/Outline.h"

#include "platform/physics/PhysicsRegistration.h"
#include "platform/scene/SceneFiles.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

// The path of `o` below `root` ("" for the root itself).
std::string Below(const platform::SceneObject& root, const platform::SceneObject* o) {
    // A missing object gets its own text, so two missing references compare equal and a missing
    // one does not match a real one.
    if (!o) return "<none>";
    const std::string full = o->Path();
    const std::string base = root.Path();
    // Cutting off the root's path makes references in two copies comparable: with the root at
    // Game/Birch, Game/Birch/Bar becomes /Bar. A path that does not start with the root's gives
    // the outside text instead.
    return full.compare(0, base.size(), base) == 0 ? full.substr(base.size()) : "<outside>";
}

// Every part of `copy` against `fresh`, object by object and field by field.
void ExpectSameAsFresh(const platform::SceneObject& copy, const platform::SceneObject& fresh,
                       const platform::SceneObject& copyRoot,
                       const platform::SceneObject& freshRoot) {
    const std::string at = fresh.Path();
    EXPECT_EQ(copy.name(), fresh.name()) << at;
    EXPECT_EQ(copy.activeSelf(), fresh.activeSelf()) << at;
    EXPECT_EQ(copy.layer(), fresh.layer()) << at;
    // The root's place is left out, since the regrown copy stands where the removed tree stood and
    // the fresh one need not. The calling test compares the root's scale by itself.
    if (&copy != &copyRoot) {
        const platform::Transform& c = copy.transform();
        const platform::Transform& f = fresh.transform();
        EXPECT_EQ(c.localPosition(), f.localPosition()) << at;
        EXPECT_EQ(c.localRotation(), f.localRotation()) << at;
        EXPECT_EQ(c.localScale(), f.localScale()) << at;
    }
    // ASSERT because the loop indexes both lists. It also leaves this function on a mismatch, so
    // the component lookups further down can rely on the copy having what the fresh one has.
    ASSERT_EQ(copy.components().size(), fresh.components().size()) << at;
    for (std::size_t i = 0; i < fresh.components().size(); ++i) {
        const platform::Component& cc = *copy.components()[i];
        const platform::Component& fc = *fresh.components()[i];
        // typeid on a reference gives the object's actual class, so the same components in another
        // order fail as well.
        ASSERT_EQ(typeid(cc), typeid(fc)) << at;
        EXPECT_EQ(cc.enabled(), fc.enabled()) << at << " " << typeid(fc).name();
    }
    if (const auto* f = fresh.GetComponent<ResourceDamageable>()) {
        const auto* c = copy.GetComponent<ResourceDamageable>();
        EXPECT_EQ(c->currentHealth, f->currentHealth);
        // Checked outright: a target left from the tree's previous use must be gone.
        EXPECT_FALSE(c->lastAttackableTarget);
        EXPECT_EQ(Below(copyRoot, &c->healthBar->object()),
                  Below(freshRoot, &f->healthBar->object()));
        ASSERT_EQ(c->resourcePercentDamageEffects.size(), f->resourcePercentDamageEffects.size());
        // Damage fires the stages and shrinks their pieces away, so a regrown copy must have the
        // full list again. Pieces are compared by path, since each copy owns different objects.
        for (std::size_t s = 0; s < f->resourcePercentDamageEffects.size(); ++s) {
            const auto& cs = c->resourcePercentDamageEffects[s];
            const auto& fs = f->resourcePercentDamageEffects[s];
            EXPECT_EQ(cs.Percent, fs.Percent) << "stage " << s;
            EXPECT_EQ(cs.AddResource, fs.AddResource) << "stage " << s;
            EXPECT_EQ(cs.ResourceType, fs.ResourceType) << "stage " << s;
            ASSERT_EQ(cs.DestroyObject.size(), fs.DestroyObject.size()) << "stage " << s;
            for (std::size_t p = 0; p < fs.DestroyObject.size(); ++p)
                EXPECT_EQ(Below(copyRoot, cs.DestroyObject[p].get()),
                          Below(freshRoot, fs.DestroyObject[p].get()))
                    << "stage " << s << " piece " << p;
        }
        ASSERT_EQ(c->shakableObjects.size(), f->shakableObjects.size());
        EXPECT_EQ(Below(copyRoot, c->shakableObjects[0].get()),
                  Below(freshRoot, f->shakableObjects[0].get()));
    }
    if (const auto* f = fresh.GetComponent<Outline>()) {
        EXPECT_EQ(copy.GetComponent<Outline>()->OutlineWidth, f->OutlineWidth);
    }
    if (const auto* f = fresh.GetComponent<ResourceRespawner>()) {
        EXPECT_EQ(copy.GetComponent<ResourceRespawner>()->respawerType, f->respawerType);
    }
    if (const auto* f = fresh.GetComponent<AttackTarget>()) {
        EXPECT_EQ(copy.GetComponent<AttackTarget>()->AttackType, f->AttackType);
    }
    if (const auto* f = fresh.GetComponent<platform::SphereCollider>()) {
        const auto* c = copy.GetComponent<platform::SphereCollider>();
        EXPECT_EQ(c->radius, f->radius) << at;
        EXPECT_EQ(c->isTrigger, f->isTrigger) << at;
    }
    if (const auto* f = fresh.GetComponent<platform::Image>()) {
        const auto* c = copy.GetComponent<platform::Image>();
        EXPECT_EQ(c->color, f->color) << at;
        EXPECT_EQ(c->fillAmount(), f->fillAmount()) << at;
    }
    if (const auto* f = fresh.GetComponent<CameraBillboard>()) {
        EXPECT_EQ(copy.GetComponent<CameraBillboard>()->localStartPosition, f->localStartPosition);
    }
    // Equal counts make GetChild(i) valid on both sides. Each child is then compared with the same
    // two roots, so that paths stay relative to the whole tree.
    ASSERT_EQ(copy.transform().childCount(), fresh.transform().childCount()) << at;
    for (std::size_t i = 0; i < fresh.transform().childCount(); ++i)
        ExpectSameAsFresh(copy.transform().GetChild(i).object(),
                          fresh.transform().GetChild(i).object(), copyRoot, freshRoot);
}

// Fixture with two scene trees and a pool that regrows them as birches. Removing a scene tree or
// breaking a grown one starts the wait, Regrow lets it run out, and Standing finds what came up.
struct RegrowthPool : ResourceRules {
    // The comma expression runs the registration while the members are being set up. They are
    // initialised in the order they are declared, so the physics classes and the health asset are
    // ready before the birch template that names them is added.
    bool physicsRegistered = (platform::RegisterPhysicsComponents(world.registry), true);
    bool healthLoaded = world.files->assets()
                            .LoadDocuments({{"kinds.json", platform::Json::parse(R"({
        "type": "DamageableConfiguration", "name": "BirchHealth",
        "fields": {"DamageableType": "Resource", "Health": 10}})")}})
                            .ok();
    // A tree shaped like the town's: colliders on the root and below it, two
    // stages (the second with two pieces, one of them nested), a shaken model, a
    // health bar facing the camera, an outline.
    platform::TemplateRef birch = world.AddTemplate("Birch", R"({"name": "Birch",
        "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.6}},
            {"type": "AttackTarget", "fields": {"AttackType": "Wood"}},
            {"type": "ResourceDamageable", "fields": {
                "hitEffect": "woodenResourseHit",
                "resourcePercentDamageEffects": [
                    {"Percent": 60, "AddResource": 2, "ResourceType": "Wood",
                     "DestroyObject": ["Birch/Piece0"]},
                    {"Percent": 1, "AddResource": 3, "ResourceType": "Wood",
                     "DestroyObject": ["Birch/Piece1", "Birch/Model/Twig"]}],
                "healthBar": "Birch/Bar", "uiDamageSpawnTarget": "Birch/Top",
                "shakableObjects": ["Birch/Model"], "damageableConfiguration": "BirchHealth"}},
            {"type": "Outline"},
            {"type": "ResourceRespawner", "fields": {"respawerType": "Wood_2"}}],
        "children": [
            {"name": "Model", "children": [{"name": "Twig", "position": [0, 2, 0]}]},
            {"name": "Piece0", "position": [0.5, 0.1, 0], "rotation": [90, 0, 0]},
            {"name": "Piece1", "position": [-0.5, 0.2, 0], "scale": [1, 2, 1]},
            {"name": "Obstacle", "components": [{"type": "SphereCollider", "fields": {"radius": 0.3}}]},
            {"name": "Top", "position": [0, 3, 0]},
            {"name": "Bar", "position": [0, 2.5, 0], "components": [
                {"type": "HealthBar", "fields": {
                    "healthImage": ["Birch/Bar/Back", "Birch/Bar/Main", "Birch/Bar/Second"],
                    "mainHealthBar": "Birch/Bar/Main", "secondHealthBar": "Birch/Bar/Second"}},
                {"type": "CameraBillboard"}],
             "children": [{"name": "Back", "components": [{"type": "Image"}]},
                          {"name": "Second", "components": [{"type": "Image"}]},
                          {"name": "Main", "components": [{"type": "Image"}]}]}]})");

    // Two trees of the scene grow back as birches.
    void SetUp() override {
        // The timer and the build step must both be set before StartWithPlayer, since the pool is
        // already filled when that call returns.
        respawnTimer = 2;
        build = [this](platform::SceneObject& game) {
            respawns->respawnConfigurations = {{ResourceRespawerType::Wood_2, birch}};
            // Two respawners of the same type, at x = 0 and x = 3, so the pool starts with two
            // copies. Their shared name lets RemoveSceneTree find whichever is left.
            for (int i = 0; i < 2; ++i) {
                auto& tree = world.Object("SceneTree", &game);
                tree.transform().SetPosition(Vec3(3.f * static_cast<float>(i), 0.f, 5.f));
                tree.AddComponent<ResourceRespawner>().respawerType = ResourceRespawerType::Wood_2;
            }
        };
        StartWithPlayer();
    }

    // The birch copies standing (switched on) under the system.
    std::vector<ResourceDamageable*> Standing() const {
        std::vector<ResourceDamageable*> out;
        respawns->object().GetComponentsInChildren(out);
        return out;
    }
    // A tenth of a second past the timer, 2.1 s here, so that the regrowth falls inside the run
    // and not on its edge.
    void Regrow() { world.Run(static_cast<float>(respawnTimer) + 0.1f); }
    // A removal of a scene tree asks for its regrowth.
    void RemoveSceneTree() {
        platform::SceneObject* tree = world.scene().Find("Game/SceneTree");
        ASSERT_NE(tree, nullptr);
        world.scene().Destroy(*tree);
        // The frame lets the destruction take effect, so a second call finds the other tree.
        world.Frames(1);
    }
    void BreakInSteps(ResourceDamageable& d) {
        d.ActivateOutline();
        // 5 of 10 health leaves 50 percent, which is under the 60 of the first stage but above the
        // 1 of the second.
        d.TakeDamage(5.f, player->transform()); // the first stage fires
        world.Frames(3);
        Break(d);
    }
};

// Follows one copy from the pool to the ground, through breaking and back up, counting copies at
// each step. The child count staying at 2 shows that copies only change between standing and
// waiting.
TEST_F(RegrowthPool, CopiesAreMadeAtInitOnePerRespawningResourceAndReusedAfterTheyBreak) {
    EXPECT_EQ(respawns->pooledCopies(ResourceRespawerType::Wood_2), 2u);
    EXPECT_EQ(respawns->transform().childCount(), 2u);
    EXPECT_TRUE(Standing().empty()) << "the pool's copies are switched off";

    RemoveSceneTree();
    Regrow();
    ASSERT_EQ(Standing().size(), 1u);
    EXPECT_EQ(respawns->pooledCopies(ResourceRespawerType::Wood_2), 1u);
    ResourceDamageable& grown = *Standing()[0];
    platform::SceneObject& root = grown.object();
    EXPECT_NEAR(root.transform().position().z, 5.f, 1e-5f) << "at the removed tree's place";

    // Three kinds of handle taken during the first use. They must go dead when the copy breaks
    // although the object itself lives on in the pool, or a holder could go on acting on a tree
    // that is gone.
    const platform::Handle<platform::SceneObject> heldObject = root.handle();
    const platform::Handle<IDamageable> heldTarget = platform::MakeHandle<IDamageable>(&grown);
    const auto heldReach =
        platform::MakeHandle(root.GetComponent<AttackTarget>()); // the player's reach
    BreakInSteps(grown);
    EXPECT_FALSE(heldObject) << "whoever held the broken copy reads it as gone";
    EXPECT_FALSE(heldTarget);
    EXPECT_FALSE(heldReach);
    // The plain reference stays usable because the copy is switched off, not destroyed.
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(respawns->pooledCopies(ResourceRespawerType::Wood_2), 2u);
    EXPECT_EQ(respawns->pendingRespawns(), 1u);
    EXPECT_EQ(respawns->transform().childCount(), 2u) << "nothing destroyed, nothing made";

    Regrow();
    ASSERT_EQ(Standing().size(), 1u);
    EXPECT_EQ(&Standing()[0]->object(), &root) << "the last one back is reused first";
    EXPECT_FALSE(heldObject) << "an old handle does not reach the next use";
    EXPECT_EQ(respawns->transform().childCount(), 2u);
}

TEST_F(RegrowthPool, ARegrownCopyIsExactlyAFreshCopyOfItsTemplate) {
    RemoveSceneTree();
    Regrow();
    ASSERT_EQ(Standing().size(), 1u);
    platform::SceneObject& root = Standing()[0]->object();
    // Two rounds of wear: partly hit, outlined, broken, regrown.
    for (int round = 0; round < 2; ++round) {
        // Breaking puts this copy back last, and the last one back is reused first, so the same
        // object returns in each round and root stays the tree under test.
        BreakInSteps(*root.GetComponent<ResourceDamageable>());
        Regrow();
        ASSERT_TRUE(root.activeSelf()) << "round " << round;
    }
    world.Run(1.f); // the pop-in shake and the bar's fades are over

    auto* files = world.engine->GetService<platform::SceneFiles>();
    platform::SceneObject* fresh = files->Instantiate(world.scene(), birch, &respawns->transform());
    ASSERT_NE(fresh, nullptr);
    // Gives the fresh copy a second to settle as well, so that both are compared at rest.
    world.Run(1.f);
    ExpectSameAsFresh(root, *fresh, root, *fresh);
    EXPECT_EQ(root.transform().localScale(), fresh->transform().localScale());
}

TEST_F(RegrowthPool, BreakingAndRegrowingAllocatesNothingOnceWarm) {
    // Both scene trees go, so each cycle has both pool copies standing at once.
    RemoveSceneTree();
    RemoveSceneTree();
    std::vector<ResourceDamageable*> standing;
    standing.reserve(4); // the test's own list grows nothing while measured
    const auto cycle = [&] {
        Regrow();
        standing.clear();
        respawns->object().GetComponentsInChildren(standing);
        ASSERT_EQ(standing.size(), 2u);
        // The pointers stay valid through the loop because breaking only switches a copy off.
        for (ResourceDamageable* d : standing)
            BreakInSteps(*d);
        world.Run(0.5f); // the pieces have shrunk away
    };
    // The first rounds may allocate while lists grow to their working size. Only the three rounds
    // after them are measured, and these cover six regrowths and six breaks.
    cycle();
    cycle();
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 3; ++i)
        cycle();
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_EQ(respawns->transform().childCount(), 2u);
}

} // namespace
