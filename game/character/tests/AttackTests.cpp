#include "CharacterTestKit.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;
using Corvane::AttackType;
using platform::Vec3;

namespace {

Vec3 PlayerAt(const CharacterScene& s) {
    return s.body->transform().position();
}

// --- The reach list -------------------------------------------------------

TEST(AttackReach, TheLastTargetToEnterPicksTheKindAndItsToolHitsEverythingInTheSphere) {
    CharacterScene s;
    // A tree, then a stone, reach the player in the same step (contacts go in
    // collider order): the stone entered last.
    auto& tree = s.AddTarget("Tree", AttackType::Wood, PlayerAt(s) + Vec3(1.f, 0.f, 0.f));
    auto& stone = s.AddTarget("Stone", AttackType::Stone, PlayerAt(s) + Vec3(-1.f, 0.f, 0.f));
    s.StepFrame();
    EXPECT_EQ(s.listener->AmountAttackTargets(), 2);
    EXPECT_EQ(s.listener->LastAttackType, AttackType::Stone);
    EXPECT_EQ(&s.AttackState(), s.character->restAttackState()); // contacts came after the tick

    s.StepFrame();
    ASSERT_EQ(&s.AttackState(), s.character->attackState(AttackType::Stone));
    EXPECT_TRUE(s.animator->GetBool("StoneAttack"));
    ASSERT_NE(s.weapons->CurrentWeapon(), nullptr);
    EXPECT_EQ(s.weapons->CurrentWeapon()->level, AttackType::Stone);
    ASSERT_NE(s.weapons->currentWeaponObject(), nullptr);
    EXPECT_EQ(s.weapons->currentWeaponObject()->name(), "Pick");
    EXPECT_EQ(s.weapons->currentWeaponObject()->transform().parent(), &s.hand->transform());
    EXPECT_TRUE(s.weapons->currentWeaponObject()->activeInHierarchy());

    s.attacker->Attack();
    ASSERT_EQ(tree.hits.size(), 1u);
    ASSERT_EQ(stone.hits.size(), 1u);
    EXPECT_FLOAT_EQ(tree.hits[0].damage, 11.f); // the stone tool's base damage, on the tree too
    EXPECT_FLOAT_EQ(stone.hits[0].damage, 11.f);
    EXPECT_EQ(tree.hits[0].attacker, &s.attacker->transform());
    EXPECT_EQ(tree.hits[0].helper, nullptr);
}

TEST(AttackReach, AnAttackKeepsItsKindUntilTheListIsEmptyThenRestsAndHidesTheTool) {
    CharacterScene s;
    auto& stone = s.AddTarget("Stone", AttackType::Stone, PlayerAt(s) + Vec3(1.f, 0.f, 0.f));
    s.StepFrame();
    auto& tree = s.AddTarget("Tree", AttackType::Wood, PlayerAt(s) + Vec3(-1.f, 0.f, 0.f));
    s.StepFrame();
    EXPECT_EQ(s.listener->LastAttackType, AttackType::Wood);
    // The stone attack started in the step that saw the stone alone; the tree's
    // later entry does not switch kinds.
    EXPECT_EQ(&s.AttackState(), s.character->attackState(AttackType::Stone));

    stone.transform().SetPosition(PlayerAt(s) + Vec3(30.f, 0.f, 0.f)); // stone leaves reach
    s.StepFrame();
    s.StepFrame();
    EXPECT_EQ(s.listener->AmountAttackTargets(), 1);
    EXPECT_EQ(&s.AttackState(), s.character->attackState(AttackType::Stone));

    tree.transform().SetPosition(PlayerAt(s) + Vec3(-30.f, 0.f, 0.f));
    s.StepFrame();
    EXPECT_EQ(s.listener->AmountAttackTargets(), 0);
    s.StepFrame();
    EXPECT_EQ(&s.AttackState(), s.character->restAttackState());
    EXPECT_FALSE(s.animator->GetBool("StoneAttack"));
    ASSERT_NE(s.weapons->currentWeaponObject(), nullptr);
    EXPECT_FALSE(s.weapons->currentWeaponObject()->activeInHierarchy()); // hidden, kept
    // Leaving reach does not change the kind: the next target of any kind
    // starts a wood attack, as the tree entered last.
    s.AddTarget("Wheat", AttackType::Wheat, PlayerAt(s) + Vec3(0.f, 0.f, -30.f));
    EXPECT_EQ(s.listener->LastAttackType, AttackType::Wood);
}

TEST(AttackReach, EveryEntryShowsTheKeptToolAgainAndCopiesNothing) {
    CharacterScene s;
    auto& tree = s.AddTarget("Tree", AttackType::Wood, PlayerAt(s) + Vec3(1.f, 0.f, 0.f));
    s.StepFrame();
    s.StepFrame();
    platform::Handle<platform::SceneObject> firstAxe = s.weapons->currentWeaponObject()->handle();
    tree.transform().SetPosition(PlayerAt(s) + Vec3(30.f, 0.f, 0.f));
    s.StepFrame();
    s.StepFrame();
    ASSERT_EQ(&s.AttackState(), s.character->restAttackState());
    const std::size_t objects = s.engine.scene().objectCount();
    tree.transform().SetPosition(PlayerAt(s) + Vec3(1.f, 0.f, 0.f));
    s.StepFrame();
    s.StepFrame();
    ASSERT_EQ(&s.AttackState(), s.character->attackState(AttackType::Wood));
    EXPECT_EQ(s.weapons->currentWeaponObject(), firstAxe.get()); // the same tool, shown again
    EXPECT_TRUE(s.weapons->currentWeaponObject()->activeInHierarchy());
    EXPECT_EQ(s.hand->transform().childCount(), s.weapons->weaponConfigurations.size())
        << "one tool of each kind, made at the start";
    EXPECT_EQ(s.engine.scene().objectCount(), objects);
}

TEST(AttackReach, AColliderWithoutAnAttackTargetIsIgnored) {
    CharacterScene s;
    s.AddTarget("Rock", AttackType::Stone, PlayerAt(s) + Vec3(1.f, 0.f, 0.f), /*withKind*/ false);
    s.StepFrame();
    s.StepFrame();
    EXPECT_EQ(s.listener->AmountAttackTargets(), 0);
    EXPECT_EQ(s.listener->LastAttackType, AttackType::Wood);
    EXPECT_EQ(&s.AttackState(), s.character->restAttackState());
}

TEST(AttackReach, TwoBrokenTargetsLeaveTheListOnePerCleanUpWithinSixTenthsOfASecond) {
    CharacterScene s;
    auto& a = s.AddTarget("TreeA", AttackType::Wood, PlayerAt(s) + Vec3(1.f, 0.f, 0.f));
    auto& b = s.AddTarget("TreeB", AttackType::Wood, PlayerAt(s) + Vec3(-1.f, 0.f, 0.f));
    auto& c = s.AddTarget("TreeC", AttackType::Wood, PlayerAt(s) + Vec3(0.f, 0.f, 1.f));
    s.StepFrame();
    ASSERT_EQ(s.listener->AmountAttackTargets(), 3);
    // Run up to a clean-up, so the next one is a full period away.
    while (s.listener->CurrentInterval() < 0.3f - 1e-4f)
        s.StepFrame();

    // Broken: one inactive, one removed; neither raises a leave contact.
    a.object().SetActive(false);
    s.engine.scene().DestroyImmediate(c.object());
    double elapsed = 0.0;
    std::vector<std::pair<double, int>> drops;
    int last = s.listener->AmountAttackTargets();
    ASSERT_EQ(last, 3);
    while (elapsed < 1.0) {
        s.Frame(0.01f);
        elapsed += 0.01;
        if (s.listener->AmountAttackTargets() != last) {
            last = s.listener->AmountAttackTargets();
            drops.emplace_back(elapsed, last);
        }
    }
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].second, 2); // one removal per clean-up
    EXPECT_EQ(drops[1].second, 1);
    EXPECT_NEAR(drops[0].first, 0.3, 0.015);
    EXPECT_NEAR(drops[1].first, 0.6, 0.025);
    ASSERT_EQ(s.listener->AttackTargets().size(), 1u);
    EXPECT_EQ(&s.listener->AttackTargets()[0]->object(), &b.object()); // the live one stays
}

// --- One swing ------------------------------------------------------------

struct SwingCase {
    const char* name;
    bool isEnemy;
    bool isCustomDamage;
    bool isCustomDamageType;
    AttackType damageType;
    // Order of creation is the query order: wood at +x, stone at -x, wood at +z.
    std::vector<float> expected; // damage taken by each, 0 for none
    bool byHelper;
};

void PrintTo(const SwingCase& c, std::ostream* os) {
    *os << c.name;
}

class Swing : public ::testing::TestWithParam<SwingCase> {};

TEST_P(Swing, EachAttackerRowHitsWhatItsSettingsAllow) {
    const SwingCase& c = GetParam();
    CharacterScene s;
    // The tool is the player's wood tool; the helper strikes for 4.
    s.weapons->ShowWeapon(AttackType::Wood);
    auto& helper = s.engine.scene().CreateObject("Helper").AddComponent<TestHelper>();
    helper.damage = 4.f;
    s.attacker->isEnemy = c.isEnemy;
    s.attacker->isCustomDamage = c.isCustomDamage;
    s.attacker->customDamage = 7;
    s.attacker->isCustomDamageType = c.isCustomDamageType;
    s.attacker->damageType = c.damageType;
    s.attacker->helperStateMachine = helper.handleAs<HelperStateMachine>();
    std::vector<RecordingDamageable*> targets = {
        &s.AddTarget("Wood1", AttackType::Wood, PlayerAt(s) + Vec3(1.f, 0.f, 0.f)),
        &s.AddTarget("Stone", AttackType::Stone, PlayerAt(s) + Vec3(-1.f, 0.f, 0.f)),
        &s.AddTarget("Wood2", AttackType::Wood, PlayerAt(s) + Vec3(0.f, 0.f, 1.f))};
    // Out of the sphere (radius 1.5) but inside reach.
    auto& far = s.AddTarget("Far", AttackType::Wood, PlayerAt(s) + Vec3(0.f, 0.f, -1.9f));
    s.StepFrame();

    s.attacker->Attack();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto& hits = targets[i]->hits;
        if (c.expected[i] == 0.f) {
            EXPECT_TRUE(hits.empty()) << "target " << i;
            continue;
        }
        ASSERT_EQ(hits.size(), 1u) << "target " << i;
        EXPECT_FLOAT_EQ(hits[0].damage, c.expected[i]) << "target " << i;
        EXPECT_EQ(hits[0].helper, c.byHelper ? &helper : nullptr);
        EXPECT_EQ(hits[0].attacker, &s.attacker->transform());
    }
    EXPECT_TRUE(far.hits.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Swing,
    ::testing::Values(
        SwingCase{"PlayerToolHitsAll", false, false, false, AttackType::Wood, {10, 10, 10}, false},
        SwingCase{"CustomDamageHitsAll", false, true, false, AttackType::Wood, {7, 7, 7}, false},
        SwingCase{"HelperHitsTheFirstOnly", true, false, false, AttackType::Wood, {4, 0, 0}, true},
        // The second collider is of another kind: the swing ends there.
        SwingCase{"CustomKindStopsAtTheFirstOtherKind",
                  false,
                  true,
                  true,
                  AttackType::Wood,
                  {7, 0, 0},
                  false},
        // The first collider is of another kind: nothing at all, matching ones included.
        SwingCase{"CustomKindFirstOtherKindDealsNothing",
                  false,
                  true,
                  true,
                  AttackType::Stone,
                  {0, 0, 0},
                  false},
        SwingCase{"HelperOfAnotherKindDealsNothing",
                  true,
                  false,
                  true,
                  AttackType::Stone,
                  {0, 0, 0},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// The strike event: once per swing that damaged something, with the kind of the
// first target damaged (sounds and rumbles follow it).
TEST(SwingStrike, ASwingThatDamagedReportsTheFirstKindOnceAndOtherSwingsNothing) {
    struct Case {
        const char* name;
        bool toolShown, isEnemy, isCustomDamageType;
        std::vector<AttackType> expected;
    } cases[] = {
        {"player tool", true, false, false, {AttackType::Stone}},
        {"no tool yet: no damage", false, false, false, {}},
        {"helper swing", true, true, false, {}},
        {"custom kind, first is another", true, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterScene s;
        auto& helper = s.engine.scene().CreateObject("Helper").AddComponent<TestHelper>();
        helper.damage = 4.f;
        if (c.toolShown) s.weapons->ShowWeapon(AttackType::Wood);
        s.attacker->isEnemy = c.isEnemy;
        s.attacker->isCustomDamageType = c.isCustomDamageType;
        s.attacker->damageType = AttackType::Wood;
        s.attacker->helperStateMachine = helper.handleAs<HelperStateMachine>();
        // Query order is creation order: the stone comes first.
        s.AddTarget("Stone", AttackType::Stone, PlayerAt(s) + Vec3(-1.f, 0.f, 0.f));
        s.AddTarget("Wood", AttackType::Wood, PlayerAt(s) + Vec3(1.f, 0.f, 0.f));
        s.StepFrame();
        std::vector<AttackType> strikes;
        s.attacker->OnStrike.Subscribe([&](AttackType kind) { strikes.push_back(kind); });
        s.attacker->Attack();
        EXPECT_EQ(strikes, c.expected);
    }
}

TEST(SwingDamage, ThePlayerToolHitsHarderWithTheUpgradeLevelOfItsKind) {
    CharacterScene s;
    auto& tree = s.AddTarget("Tree", AttackType::Wood, PlayerAt(s) + Vec3(1.f, 0.f, 0.f));
    s.player().EnsureHelperUpgradeLevels();
    (*s.player().HelperUpgradeLevels)[AttackType::Wood] = 2;
    (*s.player().HelperUpgradeLevels)[AttackType::Stone] = 1;
    s.weapons->ShowWeapon(AttackType::Wood);
    s.StepFrame();
    s.attacker->Attack();
    s.weapons->ShowWeapon(AttackType::Stone);
    s.attacker->Attack();
    s.weapons->ShowWeapon(AttackType::Wheat);
    s.attacker->Attack();
    ASSERT_EQ(tree.hits.size(), 3u);
    EXPECT_FLOAT_EQ(tree.hits[0].damage, 30.f); // wood entry 2
    EXPECT_FLOAT_EQ(tree.hits[1].damage, 21.f); // stone entry 1
    EXPECT_FLOAT_EQ(tree.hits[2].damage, 12.f); // wheat entry 0
}

TEST(SwingDamage, AShortDamageTableUsesItsLastEntryAndNoToolDealsNothing) {
    CharacterScene s;
    auto& tree = s.AddTarget("Tree", AttackType::Wood, PlayerAt(s) + Vec3(1.f, 0.f, 0.f));
    s.StepFrame();
    s.attacker->Attack(); // no tool equipped yet
    EXPECT_TRUE(tree.hits.empty());

    s.player().EnsureHelperUpgradeLevels();
    (*s.player().HelperUpgradeLevels)[AttackType::Wood] = 5; // beyond the three entries
    s.weapons->ShowWeapon(AttackType::Wood);
    s.attacker->Attack();
    ASSERT_EQ(tree.hits.size(), 1u);
    EXPECT_FLOAT_EQ(tree.hits[0].damage, 30.f);
}

TEST(SwingDamage, ATargetRemovedByAnEarlierHitOfTheSameSwingIsSkipped) {
    CharacterScene s;
    s.weapons->ShowWeapon(AttackType::Wood);
    auto& first = s.AddTarget("First", AttackType::Wood, PlayerAt(s) + Vec3(1.f, 0.f, 0.f));
    auto& second = s.AddTarget("Second", AttackType::Wood, PlayerAt(s) + Vec3(-1.f, 0.f, 0.f));
    s.StepFrame();
    // A resource whose hit breaks its neighbour at once.
    struct Breaker : platform::Component, IDamageable {
        platform::SceneObject* victim = nullptr;
        int hits = 0;
        DamageableType GetDamageableType() const override { return DamageableType::Resource; }
        void TakeDamage(float, platform::Transform&) override {
            ++hits;
            if (victim) scene().DestroyImmediate(*victim);
            victim = nullptr;
        }
        void TakeDamage(float, platform::Transform&, HelperStateMachine&) override {}
    };
    auto& breaker = first.object().AddComponent<Breaker>();
    breaker.victim = &second.object();
    s.engine.scene().DestroyImmediate(first); // the breaker takes the recorder's place
    s.attacker->Attack();
    EXPECT_EQ(breaker.hits, 1);
}

// --- The whole loop ---------------------------------------------------------

TEST(AttackLoop, TheAttackClipsHitFrameSwingsAtTheTreeWhileItIsInReach) {
    CharacterScene s;
    auto& tree = s.AddTarget("Tree", AttackType::Wood, PlayerAt(s) + Vec3(1.f, 0.f, 0.f));
    // One second at 50 frames per second: the attack starts in the second
    // step; the 0.5 s clip loops and calls Attack at 0.25 s of every play.
    for (int i = 0; i < 50; ++i)
        s.StepFrame();
    EXPECT_EQ(&s.AttackState(), s.character->attackState(AttackType::Wood));
    EXPECT_EQ(s.animator->currentStateName(), "WoodenAttack");
    ASSERT_EQ(tree.hits.size(), 2u);
    EXPECT_FLOAT_EQ(tree.hits[0].damage, 10.f);

    tree.object().SetActive(false); // broken: the clean-up ends the attack
    for (int i = 0; i < 20; ++i)
        s.StepFrame();
    EXPECT_EQ(s.listener->AmountAttackTargets(), 0);
    EXPECT_EQ(&s.AttackState(), s.character->restAttackState());
    EXPECT_EQ(s.animator->currentStateName(), "Idle");
    EXPECT_EQ(tree.hits.size(), 2u);
}

// A shop or tutorial panel pauses the character in the middle of an attack: the
// attack ends as if its state were left, and nothing is struck until the pause
// is lifted; then the attack starts anew from rest.
TEST(AttackLoop, PausingEndsARunningAttackAndNothingIsStruckWhilePaused) {
    CharacterScene s;
    auto& tree = s.AddTarget("Tree", AttackType::Wood, PlayerAt(s) + Vec3(1.f, 0.f, 0.f));
    for (int i = 0; i < 50; ++i)
        s.StepFrame();
    ASSERT_EQ(&s.AttackState(), s.character->attackState(AttackType::Wood));
    const std::size_t struck = tree.hits.size();

    s.character->SetIsPaused(true);
    EXPECT_EQ(&s.AttackState(), s.character->restAttackState());
    EXPECT_FALSE(s.animator->GetBool("WoodenAttack"));
    ASSERT_NE(s.weapons->currentWeaponObject(), nullptr);
    EXPECT_FALSE(s.weapons->currentWeaponObject()->activeInHierarchy());
    for (int i = 0; i < 100; ++i) // two seconds: four plays of the attack clip
        s.StepFrame();
    EXPECT_EQ(tree.hits.size(), struck);
    EXPECT_EQ(s.animator->currentStateName(), "Idle");
    EXPECT_EQ(s.listener->AmountAttackTargets(), 1); // the reach list still works

    s.character->SetIsPaused(false);
    for (int i = 0; i < 50; ++i)
        s.StepFrame();
    EXPECT_EQ(&s.AttackState(), s.character->attackState(AttackType::Wood));
    EXPECT_TRUE(s.weapons->currentWeaponObject()->activeInHierarchy());
    EXPECT_GT(tree.hits.size(), struck);
}

TEST(WeaponSystemStart, InitHidesTheToolAndRegistersTheSystem) {
    CharacterScene s;
    EXPECT_EQ(s.bootstrap->GameData()->WeaponSystem.get(), s.weapons);
    EXPECT_EQ(s.weapons->CurrentWeapon(), nullptr);
    EXPECT_EQ(s.weapons->currentWeaponObject(), nullptr);
    s.weapons->DisableWeapon(); // nothing to hide: no effect
    s.weapons->RespawnWeapon(AttackType::Wheat);
    ASSERT_NE(s.weapons->currentWeaponObject(), nullptr);
    EXPECT_EQ(s.weapons->currentWeaponObject()->name(), "Sickle");
    s.weapons->DisableWeapon();
    EXPECT_FALSE(s.weapons->currentWeaponObject()->activeSelf());
}

} // namespace
