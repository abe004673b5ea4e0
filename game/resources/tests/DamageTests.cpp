// Damageable resources: health, percent stages and their drops, the bar, the outline.

#include "Gathering.h"

#include "game/resources/Outline.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;
using namespace game::testing;
using Corvane::ResourceType;
using platform::Vec3;

namespace {

// Takes the list by value because it sorts it. Call it before time advances, while x still tells
// the pieces apart.
std::vector<std::int32_t> Amounts(std::vector<DroppedResource*> pieces) {
    // Just dropped, each piece still stands where its stage's piece was: piece
    // n of the tree stands at x = n.
    std::sort(pieces.begin(), pieces.end(), [](DroppedResource* a, DroppedResource* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    std::vector<std::int32_t> out;
    for (const DroppedResource* p : pieces)
        out.push_back(p->addResource);
    return out;
}

// Starts the game for each test, so the trees are built into a running game. Hit strikes in the
// player's name through the overload without a helper, which sends the drops to the player.
struct Damage : Gathering {
    void SetUp() override { StartGame(); }
    void Hit(ResourceDamageable& r, float damage) { r.TakeDamage(damage, player->transform()); }
};

TEST_F(Damage, HealthExactlyZeroStandsWithAnEmptyBarAndTheEleventhHitBreaksIt) {
    ResourceDamageable& tree = Tree(100.f, {});
    // A handle can still be asked after the object is gone; the reference to the tree cannot.
    const auto handle = tree.object().handle();
    for (int i = 0; i < 10; ++i) {
        Hit(tree, 10.f);
        world.Frames(1);
    }
    ASSERT_TRUE(handle);
    EXPECT_EQ(tree.currentHealth, 0.f);
    EXPECT_EQ(tree.healthBar->mainHealthBar->fillAmount(), 0.f);
    // Ten hits of 10 leave exactly 0, and that is not yet broken. This one would take the health
    // to -10, which breaks the tree and is stored as 0. The value is read before the next frame
    // removes the object.
    Hit(tree, 10.f);
    EXPECT_EQ(tree.currentHealth, 0.f) << "clamped when it breaks";
    world.Frames(1);
    EXPECT_FALSE(handle) << "the broken resource's object is removed";
}

TEST_F(Damage, AStageSharesItsAmountAmongItsPiecesTheFirstTakingTheRemainder) {
    const struct {
        std::int32_t amount;
        int pieces;
        std::vector<std::int32_t> expected;
    } cases[] = {{10, 3, {4, 3, 3}}, {2, 3, {2, 0, 0}}, {9, 1, {9}}, {6, 2, {3, 3}}};
    // Each piece gets amount / pieces and the first one the remainder too: 10 over 3 is 3 each
    // plus 1, so 4, 3, 3. For 2 over 3 the quotient is 0 and the first takes both, but the other
    // two pieces still drop with 0.
    for (const auto& c : cases) {
        ResourceDamageable& tree = Tree(100.f, {{100, c.amount, c.pieces}});
        // 99 % is below 100, so the stage fires, and it leaves the list so that it cannot fire
        // again.
        Hit(tree, 1.f);
        EXPECT_EQ(Amounts(PiecesInFlight()), c.expected) << c.amount << " over " << c.pieces;
        EXPECT_TRUE(tree.resourcePercentDamageEffects.empty());
        // The pieces have to be down and the tree gone before the next case, which counts whatever
        // is in flight.
        world.Run(1.f); // all land
        world.scene().DestroyImmediate(tree.object());
    }
}

TEST_F(Damage, OneHitPassingSeveralStagesFiresEachOnceInListOrder) {
    // Stages listed out of order on purpose: the list order decides.
    ResourceDamageable& tree =
        Tree(100.f, {{90, 1, 1}, {50, 2, 1}, {80, 3, 1}, {20, 4, 1}, {10, 5, 1}});
    Hit(tree, 10.f); // 90 %: not below 90
    EXPECT_TRUE(PiecesInFlight().empty());
    EXPECT_EQ(tree.resourcePercentDamageEffects.size(), 5u);
    // 30 % of the way is not enough to see the rule, so this hit goes from 90 to 20 %. That is
    // below 90, 50 and 80 but not below 20: the stages with amounts 1, 2 and 3 fire, and the last
    // two stay in their order.
    Hit(tree, 70.f); // 20 %
    EXPECT_EQ(Amounts(PiecesInFlight()), (std::vector<std::int32_t>{1, 2, 3}));
    ASSERT_EQ(tree.resourcePercentDamageEffects.size(), 2u);
    EXPECT_EQ(tree.resourcePercentDamageEffects[0].Percent, 20);
    EXPECT_EQ(tree.resourcePercentDamageEffects[1].Percent, 10);
    world.Run(1.f);
    EXPECT_EQ(Count(ResourceType::Wood), 6);
}

TEST_F(Damage, PercentHundredFiresOnTheFirstPositiveHitAndAZeroHitKeepsTheBarHidden) {
    ResourceDamageable& tree = Tree(50.f, {{100, 7, 1}});
    Hit(tree, 0.f);
    EXPECT_TRUE(PiecesInFlight().empty());
    world.Run(0.5f);
    for (const auto& image : tree.healthBar->healthImage)
        EXPECT_EQ(image->alpha(), 0.f) << "full health: the bar stays hidden";
    // 49.99 of 50 is 99.98 %. Rounded to a whole percent it would read 100 and the stage would not
    // fire.
    Hit(tree, 0.01f);
    EXPECT_EQ(Amounts(PiecesInFlight()), std::vector<std::int32_t>{7});
}

TEST_F(Damage, PercentZeroFiresOnlyOnTheBreakingHitJustBeforeTheResourceGoes) {
    ResourceDamageable& tree = Tree(100.f, {{0, 5, 2}});
    // The piece and both handles are fetched before the hits, because the stage list goes away
    // with the tree.
    platform::SceneObject* piece = tree.resourcePercentDamageEffects[0].DestroyObject[0].get();
    const auto pieceHandle = piece->handle();
    const auto treeHandle = tree.object().handle();
    Hit(tree, 100.f);
    EXPECT_TRUE(PiecesInFlight().empty()) << "exactly 0 % is not below 0";
    // The hit reaches below zero, and that is what fires the stage; a health already clamped to 0
    // would not be below 0 %.
    Hit(tree, 1.f);
    EXPECT_EQ(Amounts(PiecesInFlight()), (std::vector<std::int32_t>{3, 2}));
    world.Frames(1);
    EXPECT_FALSE(treeHandle);
    ASSERT_TRUE(pieceHandle) << "a removed piece outlives the resource for its shrink";
    // The piece has been detached. Still a child, it would have been removed together with the
    // tree.
    EXPECT_EQ(pieceHandle->transform().parent(), nullptr);
    world.Run(0.25f);
    EXPECT_FALSE(pieceHandle) << "and is gone after it";
    world.Run(1.f);
    EXPECT_EQ(Count(ResourceType::Wood), 5);
}

TEST_F(Damage, AHitShowsItsNumberShakesTheCrownAndPlaysTheEffectAtEachPiece) {
    ResourceDamageable& tree = Tree(100.f, {{95, 2, 2}}, Vec3(1.f, 0.f, 2.f));
    auto* firstPiece = tree.resourcePercentDamageEffects[0].DestroyObject[0].get();
    // Read before the hit, which detaches and shrinks the piece. 12.5 damage leaves 87.5 %, below
    // the stage's 95, so both of its pieces go.
    const Vec3 piecePosition = firstPiece->transform().position();
    Hit(tree, 12.5f);
    platform::Transform* numberPool = numbers->transform().Find("Number");
    ASSERT_NE(numberPool, nullptr);
    platform::SceneObject& shown = numberPool->GetChild(0).object();
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_EQ(shown.GetComponent<DamageUISetup>()->text->text, "12.5");
    // Three units above the tree, which stands at (1, 0, 2).
    EXPECT_EQ(shown.transform().position(), Vec3(1.f, 3.f, 2.f));

    Pool<TemporaryMonoPooled>* sparks = effects->PoolOf(EffectType::woodenResourseHit);
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->createdCount(), 2u) << "one effect per piece";
    EXPECT_EQ(effects->transform().Find("Spark")->GetChild(0).object().transform().position(),
              piecePosition);

    platform::Transform& crown = tree.shakableObjects[0]->transform();
    world.Run(0.1f);
    EXPECT_NE(crown.localScale(), Vec3(1.f));
    // 0.35 s after the hit the shake is over and has to leave the crown at its original scale.
    world.Run(0.25f);
    EXPECT_EQ(crown.localScale(), Vec3(1.f));
}

TEST_F(Damage, TheBarShowsWithTheFirstDamageAndTheTrailingFillCatchesUpLater) {
    ResourceDamageable& tree = Tree(200.f, {});
    HealthBar& bar = *tree.healthBar;
    world.Run(0.2f);
    EXPECT_EQ(bar.healthImage[0]->alpha(), 0.f) << "hidden when it became active";
    // 150 of 200 is 0.75. The main fill jumps there at once; the second stays at 1 and is looked
    // at after 0.2 s, still waiting, and after 0.65 s, arrived.
    Hit(tree, 50.f);
    EXPECT_EQ(bar.mainHealthBar->fillAmount(), 0.75f) << "the main fill moves at once";
    world.Run(0.2f);
    for (const auto& image : bar.healthImage)
        EXPECT_EQ(image->alpha(), 1.f);
    EXPECT_EQ(bar.secondHealthBar->fillAmount(), 1.f) << "still waiting";
    world.Run(0.45f);
    EXPECT_EQ(bar.secondHealthBar->fillAmount(), 0.75f);

    // A hit during the wait restarts it from that hit.
    Hit(tree, 50.f);
    // The two hits take the health to 100 and then to 50 of 200, 0.2 s apart. The trailing fill
    // still shows 0.75 at 0.2 s after the second of them, and 0.25 at 0.65 s after it.
    world.Run(0.2f);
    Hit(tree, 50.f);
    world.Run(0.2f);
    EXPECT_EQ(bar.secondHealthBar->fillAmount(), 0.75f);
    world.Run(0.45f);
    EXPECT_EQ(bar.secondHealthBar->fillAmount(), 0.25f);

    // The third argument skips the wait, so 0.2 s is enough for the trailing fill to arrive.
    bar.UpdateHealth(200.f, 200.f, true);
    world.Run(0.2f);
    EXPECT_EQ(bar.secondHealthBar->fillAmount(), 1.f) << "fast: no wait";
    EXPECT_EQ(bar.healthImage[0]->alpha(), 0.f) << "full again: hidden";
}

TEST_F(Damage, DropsFromAHelpersHitLandOnItsStackAndNeverOnThePlayersCounters) {
    auto& helperObject = world.Object("Helper");
    helperObject.transform().SetPosition(Vec3(-4.f, 0.f, 3.f));
    auto& helper = helperObject.AddComponent<HelperStackDouble>();
    // The helper's hit has to take more than 20 of the 100 for the stage to fire. Its 6 are then
    // split into 3 and 3, which gives the two landings counted below.
    ResourceDamageable& tree = Tree(100.f, {{80, 6, 2}});
    tree.TakeDamage(helper.CurrentHelperDamage(), helperObject.transform(),
                    static_cast<HelperStateMachine&>(helper));
    // Despite its name the field holds the one who struck last, here the helper's object.
    EXPECT_EQ(tree.lastAttackableTarget.get(), &helperObject);
    world.Run(1.f);
    EXPECT_EQ(helper.HelperStack, 6);
    EXPECT_EQ(helper.landings, 2);
    EXPECT_EQ(Count(ResourceType::Wood), 0);
    EXPECT_EQ(saves, 0);
}

// A helper the scene set up without a stack: its hits hurt, its drops go nowhere.
class StacklessHelper : public HelperStateMachine {
public:
    float CurrentHelperDamage() const override { return 5.f; }
};

TEST_F(Damage, AHelperWithoutAStackStillHitsButItsDropsGoToNobody) {
    auto& helper = world.Object("Helper").AddComponent<StacklessHelper>();
    ResourceDamageable& tree = Tree(10.f, {{100, 6, 2}});
    platform::LogCapture log(world.engine->log());
    // 5 of 10 is 50 %, so the stage is passed and used up like any other. Only the pieces are left
    // out, because there is no stack for them to fly to.
    tree.TakeDamage(5.f, helper.transform(), helper);
    EXPECT_TRUE(log.ContainsError("the helper Helper has no stack"));
    EXPECT_EQ(tree.currentHealth, 5.f);
    EXPECT_TRUE(tree.resourcePercentDamageEffects.empty());
    EXPECT_TRUE(PiecesInFlight().empty());
    world.Run(1.f);
    EXPECT_EQ(Count(ResourceType::Wood), 0);
}

TEST_F(Damage, ThePlayersDropsFlyToItAndCountAsTheyLand) {
    ResourceDamageable& tree = Tree(100.f, {{80, 6, 2}});
    Hit(tree, 30.f);
    // Kept for the checks at the end, since pieces that have landed are no longer in flight. The
    // pointers stay valid because a landed piece is switched off in its pool, not removed.
    std::vector<DroppedResource*> flying = PiecesInFlight();
    ASSERT_EQ(flying.size(), 2u);
    world.Run(0.35f);
    EXPECT_EQ(Count(ResourceType::Wood), 0) << "not before they land";
    // The two checks enclose the landing: nothing is credited after 0.35 s, and both pieces of 3
    // are after 0.65 s.
    world.Run(0.3f);
    EXPECT_EQ(Count(ResourceType::Wood), 6);
    EXPECT_EQ(saves, 2) << "one save per landing";
    for (DroppedResource* p : flying) {
        EXPECT_FALSE(p->object().activeSelf()) << "back in the pool";
        EXPECT_EQ(p->transform().position(), player->transform().position());
    }
}

TEST_F(Damage, TheOutlineWidensToTwoWhereThereIsOne) {
    ResourceDamageable& plain = Tree(10.f, {});
    plain.ActivateOutline(); // nothing to widen, nothing happens
    ResourceDamageable& outlined = Tree(10.f, {});
    Outline& outline = outlined.object().AddComponent<Outline>();
    outlined.ActivateOutline();
    EXPECT_EQ(outline.OutlineWidth, 2.f);
    EXPECT_EQ(outlined.GetDamageableType(), DamageableType::Resource);
}

TEST_F(Damage, InitializeRestoresFullHealth) {
    ResourceDamageable& tree = Tree(40.f, {});
    Hit(tree, 15.f);
    EXPECT_EQ(tree.currentHealth, 25.f);
    // 40 - 15 = 25 before the call. Initialize goes back to the full health the tree was made
    // with, whatever damage it has taken.
    tree.Initialize();
    EXPECT_EQ(tree.currentHealth, 40.f);
}

} // namespace
