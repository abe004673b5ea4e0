// Hit effects by type, template factories and floating damage numbers.

#include "GameWorld.h"

#include "game/pooling/DamageUISetup.h"
#include "game/pooling/EffectSpawner.h"
#include "game/pooling/FactoryMonoObject.h"
#include "game/pooling/Pool.h"
#include "game/pooling/SpawnUIDamage.h"

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace game;
using game::testing::GameWorld;
using platform::Vec3;

namespace {

// Checks pooled effects from spawn to return: hit effects by type, a bare pool over its factory,
// and damage numbers. Templates are given as JSON; a spawner pulls a copy from its pool and places
// it, and then a timer or a fade switches it off and puts it back. The tests follow this through
// two pool counts, created and idle: an unchanged created count shows reuse, and the idle count
// shows what has come back. Spawners that fill their pool on waking sit under a switched-off
// holder until their fields are set.
struct Effects : ::testing::Test {
    GameWorld world;
    platform::TemplateRef spark = world.AddTemplate(
        "Spark", R"({"name": "Spark", "components": [{"type": "TemporaryMonoPooled",
                    "fields": {"timer": 0.5}}]})");
    // The 5 s timer is far longer than the number's visible life, so in the tests using this
    // template it is the fade that returns it. The label starts half transparent, which lets a
    // restored colour be told from a plain opaque one.
    platform::TemplateRef number = world.AddTemplate("Number", R"({"name": "Number",
        "components": [{"type": "DamageUISetup", "fields": {"timer": 5, "text": "Number/Label"}}],
        "children": [{"name": "Label", "components": [{"type": "Text",
                      "fields": {"color": "#ff000080"}}]}]})");
    platform::SceneObject& hitPoint = world.Object("HitPoint");

    void SetUp() override {
        hitPoint.transform().SetPosition(Vec3(3.f, 1.f, -2.f));
        // A quarter turn, so a copied rotation differs from the default one.
        hitPoint.transform().SetEulerAngles(Vec3(0.f, 90.f, 0.f));
    }
};

TEST_F(Effects, TheFirstSpawnOfATypeMakesItsPoolUnderAContainerNamedAfterTheTemplate) {
    // The object is already active, so the component wakes with an empty list and fills no pool in
    // advance. This leaves the making of the pool to the first spawn.
    auto& spawner = world.Object("Effects").AddComponent<EffectSpawner>();
    // The wanted type stands twice, with different templates, behind a line of another type with
    // no template. The search must go by type and stop at the first match, which gives the spark.
    spawner.effectConfigurations = {{EffectType::StoneResourceHit, platform::TemplateRef()},
                                    {EffectType::woodenResourseHit, spark},
                                    {EffectType::woodenResourseHit, number}};
    EXPECT_EQ(spawner.PoolOf(EffectType::woodenResourseHit), nullptr);

    spawner.SpawnEffect(EffectType::woodenResourseHit, hitPoint.transform(), true);
    Pool<TemporaryMonoPooled>* pool = spawner.PoolOf(EffectType::woodenResourseHit);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->createdCount(), 1u);
    EXPECT_EQ(pool->idleCount(), 0u);
    platform::Transform* found = spawner.transform().Find("Spark");
    ASSERT_NE(found, nullptr);
    platform::SceneObject* container = &found->object();
    ASSERT_EQ(container->transform().childCount(), 1u);
    platform::SceneObject& effect = container->transform().GetChild(0).object();
    EXPECT_NE(effect.GetComponent<TemporaryMonoPooled>(), nullptr)
        << "the first line of the type is used";
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_NEAR(glm::distance(effect.transform().position(), Vec3(3.f, 1.f, -2.f)), 0.f, 1e-5f);
    EXPECT_NEAR(
        platform::math::Angle(effect.transform().rotation(), hitPoint.transform().rotation()), 0.f,
        1e-3f);

    // It returns itself after its template's timer and is reused.
    world.Run(0.52f);
    // 0.52 s is one frame past the template's 0.5 s, so both the object and the pool must show the
    // return by now.
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_EQ(pool->idleCount(), 1u);
    // Spawned at an object with the default rotation. The single copy is used again and still has
    // the quarter turn from its first use, so a caller that passes false gets whatever rotation
    // the copy had last.
    spawner.SpawnEffect(EffectType::woodenResourseHit, world.Object("Elsewhere").transform(),
                        false);
    EXPECT_EQ(pool->createdCount(), 1u);
    EXPECT_NEAR(
        platform::math::Angle(effect.transform().rotation(), hitPoint.transform().rotation()), 0.f,
        1e-3f)
        << "without customRotation the rotation is left alone";
}

TEST_F(Effects, ConfiguredTypesHaveTheirPoolsFilledAtTheStartAndSpawnsMakeNoMore) {
    platform::SceneObject& holder = world.Object("Effects");
    holder.SetActive(false); // fields first, as a scene load sets them
    auto& spawner = holder.AddComponent<EffectSpawner>();
    // Two types share one template, yet each must get its own pool of three; the counts below
    // would not hold for a shared pool.
    spawner.effectConfigurations = {{EffectType::woodenResourseHit, spark},
                                    {EffectType::StoneResourceHit, spark}};
    spawner.preCreated = 3;
    holder.SetActive(true);
    for (EffectType type : {EffectType::woodenResourseHit, EffectType::StoneResourceHit}) {
        // No frame has run since the activation, so the pools are filled during SetActive itself
        // and can be used straight away.
        Pool<TemporaryMonoPooled>* pool = spawner.PoolOf(type);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->createdCount(), 3u);
        EXPECT_EQ(pool->idleCount(), 3u);
    }
    EXPECT_EQ(spawner.PoolOf(EffectType::WheatResourceHit), nullptr);
    // The three spawns follow without a frame between them, so none can come back in time. They
    // use up the three idle copies exactly, and the created count shows that no fourth was made.
    for (int i = 0; i < 3; ++i)
        spawner.SpawnEffect(EffectType::woodenResourseHit, hitPoint.transform(), false);
    EXPECT_EQ(spawner.PoolOf(EffectType::woodenResourseHit)->createdCount(), 3u);
    EXPECT_EQ(spawner.PoolOf(EffectType::woodenResourseHit)->idleCount(), 0u);
}

TEST_F(Effects, ATypeWithoutConfigurationLogsOnceAndShowsNothing) {
    auto& spawner = world.Object("Effects").AddComponent<EffectSpawner>();
    spawner.effectConfigurations = {{EffectType::woodenResourseHit, spark}};
    // The capture has to exist before the first spawn, because the error is written only that
    // once.
    platform::LogCapture log(world.engine->log());
    spawner.SpawnEffect(EffectType::WheatResourceHit, hitPoint.transform(), true);
    EXPECT_TRUE(log.ContainsError("Effect WheatResourceHit not initialized"));
    spawner.SpawnEffect(EffectType::WheatResourceHit, hitPoint.transform(), true);
    EXPECT_EQ(log.CountErrors(), 1u) << "said once, not at every strike";
    EXPECT_EQ(spawner.PoolOf(EffectType::WheatResourceHit), nullptr);
    // The refused spawns also leave no empty container behind under the spawner.
    EXPECT_EQ(spawner.transform().childCount(), 0u);
}

TEST_F(Effects, AFactoryWhoseTemplateLacksTheComponentSaysWhichAndGivesNothing) {
    platform::TemplateRef plain = world.AddTemplate("Plain", R"({"name": "Plain"})");
    auto& parent = world.Object("Parent");
    platform::LogCapture log(world.engine->log());
    // The pool is asked for one copy in advance, so the failure already happens, and is logged,
    // while it is being constructed.
    Pool<TemporaryMonoPooled> pool(std::make_unique<FactoryMonoObject<TemporaryMonoPooled>>(
                                       *world.files, parent.transform(), plain, false),
                                   1);
    EXPECT_TRUE(log.ContainsError("The requested object is missing from the prefab "
                                  "TemporaryMonoPooled >> Plain"));
    EXPECT_EQ(pool.createdCount(), 0u);
    // A pool that cannot make its object gives null, so whoever pulls has to be ready for that.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pool.Pull(), nullptr);
    EXPECT_EQ(log.CountErrors(), 1u) << "said once, not once per pull";
    // The single child is the copy from the first attempt. The three pulls added none, so the
    // factory does not go on copying a template it knows to be unfit.
    ASSERT_EQ(parent.transform().childCount(), 1u) << "no container without needNewParent";
    EXPECT_FALSE(parent.transform().GetChild(0).object().activeSelf());
    // The removal waits for the frame to run; until then the copy is still a child, but switched
    // off.
    world.Frames(1);
    EXPECT_EQ(parent.transform().childCount(), 0u) << "the useless copy is removed";
}

// The values cover the forms a number could slip into: 0.1 must not show the float's extra digits,
// and a million, 0.0005 and the largest float must not turn to exponent notation.
TEST(DamageText, ShowsTheShortestDecimalForm) {
    const struct {
        float damage;
        const char* text;
    } cases[] = {{12.5f, "12.5"},     {25.f, "25"},
                 {0.f, "0"},          {0.1f, "0.1"},
                 {-3.25f, "-3.25"},   {1000000.f, "1000000"},
                 {0.0005f, "0.0005"}, {3.4028235e38f, "340282346638528859811704183484516925440"}};
    for (const auto& c : cases) {
        // The caller owns the buffer. The longest text here, the largest float, has 39 digits and
        // fits well within 64 characters.
        char buffer[64];
        EXPECT_EQ(DamageUISetup::FormatDamage(c.damage, buffer), c.text) << c.damage;
    }
}

constexpr float kHalf = 128.f / 255.f; // the alpha of "#ff000080"

// The first active child of a pool container.
platform::SceneObject* ActiveChild(platform::Transform& container) {
    // Goes through the children in order and looks at their own active flag. With several numbers
    // shown, it gives the one that stands first in the container, not the latest spawned.
    for (std::size_t i = 0; i < container.childCount(); ++i)
        if (container.GetChild(i).object().activeSelf()) return &container.GetChild(i).object();
    // Null means that nothing is shown, which the tests also use to check that the numbers are
    // gone.
    return nullptr;
}

TEST_F(Effects, ADamageNumberPopsInRisesThenFadesAndGoesBackToItsPool) {
    // The pool is made at wake-up: set the template while the object is inactive.
    auto& holder = world.Object("Holder");
    holder.SetActive(false);
    auto& spawner = world.Object("NumberSpawner", &holder).AddComponent<SpawnUIDamage>();
    spawner.uiDamagePrefab = number;
    holder.SetActive(true);
    ASSERT_NE(spawner.pool(), nullptr);
    // Two numbers are ready before any hit, so the spawns below need not create more.
    EXPECT_EQ(spawner.pool()->createdCount(), 2u);
    platform::Transform& container = *spawner.transform().Find("Number");

    spawner.SpawnEffect(Vec3(1.f, 2.f, 3.f), 12.5f);
    platform::SceneObject* shown = ActiveChild(container);
    ASSERT_NE(shown, nullptr);
    auto& setup = *shown->GetComponent<DamageUISetup>();
    platform::Text& label = *setup.text;
    EXPECT_EQ(label.text, "12.5");
    EXPECT_EQ(shown->transform().position(), Vec3(1.f, 2.f, 3.f));
    // The number starts small, at 0.07, and has grown to 0.15 by half a second.
    EXPECT_EQ(shown->transform().localScale(), Vec3(0.07f));
    EXPECT_FLOAT_EQ(label.color.a, kHalf) << "the label's own colour";

    world.Run(0.5f);
    EXPECT_NEAR(shown->transform().localScale().x, 0.15f, 1e-5f);
    // From y = 2 it should have reached 3. The tolerance of 0.05 is a little more than one frame's
    // rise, 2 * 0.02 = 0.04, so it does not matter whether the first frame already moves it.
    EXPECT_NEAR(shown->transform().position().y, 2.f + 2.f * 0.5f, 0.05f)
        << "rises 2 units a second";
    EXPECT_FLOAT_EQ(label.color.a, kHalf) << "full opacity for the first second";

    // After one second it fades by 7 a second: from 0.5 that takes about 0.07 s.
    world.Run(0.52f);
    // At 1.02 s the fade has only begun: one frame takes 7 * 0.02 = 0.14 from the alpha of about
    // 0.5, so the number is fainter but still out.
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_LT(label.color.a, kHalf);
    // At 1.12 s the fade could have taken 0.12 * 7 = 0.84, more than the label had. The number
    // must be back, long before its 5 s timer.
    world.Run(0.1f);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(spawner.pool()->idleCount(), 2u);

    // Reused: the colour comes back, the text changes.
    spawner.SpawnEffect(Vec3(0.f), 25.f);
    EXPECT_EQ(spawner.pool()->createdCount(), 2u);
    platform::SceneObject* again = ActiveChild(container);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<DamageUISetup>()->text->text, "25");
    EXPECT_FLOAT_EQ(again->GetComponent<DamageUISetup>()->text->color.a, kHalf);

    // Returned early by the fade, the timer does not return it a second time.
    world.Run(6.f);
    // Six seconds carry both uses past the 5 s timer. Had it returned a number again, that one
    // would be listed twice and the idle count would exceed 2.
    EXPECT_EQ(spawner.pool()->idleCount(), 2u);
    // Two spawns in a row must take two different numbers. One listed twice would be handed out
    // twice and leave the idle count above zero.
    spawner.SpawnEffect(Vec3(0.f), 1.f);
    spawner.SpawnEffect(Vec3(0.f), 2.f);
    EXPECT_EQ(spawner.pool()->createdCount(), 2u);
    EXPECT_EQ(spawner.pool()->idleCount(), 0u);
}

// The game's own number template, under a tilted main camera: every number,
// fresh or reused, starts where it was spawned and rises from there, its text
// facing the camera.
TEST(SandboxDamageNumber, EachNumberRisesFromItsOwnHitAndFacesTheCamera) {
    GameWorld world;
    auto& cameraObject = world.Object("Camera");
    cameraObject.AddComponent<platform::Camera>().isMain = true;
    cameraObject.transform().SetPosition(Vec3(0.f, 15.f, -12.f));
    // The camera looks down at 50 degrees, so a rise along its own up direction would shift z; the
    // checks below expect a rise straight up in the world.
    cameraObject.transform().SetEulerAngles(Vec3(50.f, 0.f, 0.f));
    auto& holder = world.Object("Holder");
    holder.SetActive(false);
    auto& spawner = world.Object("DamageNumbers", &holder).AddComponent<SpawnUIDamage>();
    spawner.uiDamagePrefab =
        world.AddTemplateFile("DamageNumber", GATHERTON_ASSETS_DIR "/templates/DamageNumber.json");
    holder.SetActive(true);
    ASSERT_NE(spawner.pool(), nullptr);
    platform::Transform& container = *spawner.transform().Find("DamageNumber");

    // Three hits one after another: the third reuses the first number.
    const Vec3 hits[] = {{1.f, 3.f, 4.f}, {-5.f, 1.6f, 2.f}, {6.f, 1.2f, -3.f}};
    for (const Vec3& hit : hits) {
        SCOPED_TRACE(::testing::Message() << "hit at " << hit.x << ", " << hit.y << ", " << hit.z);
        spawner.SpawnEffect(hit, 10.f);
        platform::SceneObject* shown = ActiveChild(container);
        ASSERT_NE(shown, nullptr);
        // Sampled during the first second, before the fade: 0.3 s at 2 units a second is a rise of
        // 0.6, counted from this hit and not from where a reused number ended.
        world.Run(0.3f);
        const Vec3 at = shown->transform().position();
        EXPECT_NEAR(at.x, hit.x, 1e-4f);
        EXPECT_NEAR(at.z, hit.z, 1e-4f);
        EXPECT_NEAR(at.y, hit.y + 2.f * 0.3f, 0.05f) << "rises 2 units a second";
        platform::Text& label = *shown->GetComponent<DamageUISetup>()->text;
        EXPECT_NEAR(platform::math::Angle(label.transform().rotation(),
                                          cameraObject.transform().rotation()),
                    0.f, 0.05f);
        // 1.3 s in all is enough for the full second and the fade. The number has to be gone
        // before the next hit, or ActiveChild could find this one instead of the new one.
        world.Run(1.f);
        ASSERT_FALSE(shown->activeSelf()) << "back in its pool";
    }
    // Three hits were shown with the two numbers made at wake-up.
    EXPECT_EQ(spawner.pool()->createdCount(), 2u);
}

TEST_F(Effects, ANumberFadesOutAtOnceWhenWhatItBelongsToIsGoneOrSwitchedOff) {
    auto& holder = world.Object("Holder");
    holder.SetActive(false);
    auto& spawner = world.Object("NumberSpawner", &holder).AddComponent<SpawnUIDamage>();
    spawner.uiDamagePrefab = number;
    holder.SetActive(true);
    platform::Transform& container = *spawner.transform().Find("Number");
    auto& felled = world.Object("Felled");
    auto& pooled = world.Object("Pooled");

    // The last argument is the object the number belongs to. The spawns without it, elsewhere in
    // these tests, simply live out their time.
    spawner.SpawnEffect(Vec3(0.f), 5.f, &felled);
    spawner.SpawnEffect(Vec3(0.f), 6.f, &pooled);
    // Only 0.2 s have passed, far from the one second at which a number fades by itself, so the
    // early end below can come only from the owners.
    world.Run(0.2f);
    EXPECT_EQ(spawner.pool()->idleCount(), 0u) << "both shown while their owners stand";
    world.scene().Destroy(felled);
    pooled.SetActive(false); // a respawning resource is switched off, not destroyed
    world.Run(0.2f);         // the fade takes 0.07 s from half opacity
    EXPECT_EQ(ActiveChild(container), nullptr) << "none left floating";
    EXPECT_EQ(spawner.pool()->idleCount(), 2u);

    // Reused without an owner, the number lives its full second again.
    spawner.SpawnEffect(Vec3(0.f), 7.f);
    // At 0.5 s the number is still out, so the early fade of its last use was not carried over
    // into this one.
    world.Run(0.5f);
    EXPECT_NE(ActiveChild(container), nullptr);
}

// The timer and the fade both can return a number, and whichever comes first does: here 0.3 s,
// before the fade would start at one second.
TEST_F(Effects, ATemplateTimerShorterThanTheFadeReturnsTheNumberEarlier) {
    platform::TemplateRef quick = world.AddTemplate("Quick", R"({"name": "Quick",
        "components": [{"type": "DamageUISetup", "fields": {"timer": 0.3, "text": "Quick/Label"}}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
    auto& holder = world.Object("Holder");
    holder.SetActive(false);
    auto& spawner = world.Object("NumberSpawner", &holder).AddComponent<SpawnUIDamage>();
    spawner.uiDamagePrefab = quick;
    holder.SetActive(true);
    spawner.SpawnEffect(Vec3(0.f), 4.f);
    // One of the two numbers is out, so the count of 2 after the run proves a return.
    EXPECT_EQ(spawner.pool()->idleCount(), 1u);
    world.Run(0.32f);
    EXPECT_EQ(spawner.pool()->idleCount(), 2u);
}

} // namespace

namespace {

// With the tween service the return timer is a delayed call: the same rules.
TEST(TemporaryWithTweens, ReturnsAfterItsTimerOnceAndNotUnderAnInactiveContainer) {
    GameWorld world;
    platform::TemplateRef spark = world.AddTemplate(
        "Spark", R"({"name": "Spark", "components": [{"type": "TemporaryMonoPooled",
                    "fields": {"timer": 0.5}}]})");
    auto& holder = world.Object("Holder");
    // The pool starts with two copies, so the order in which they are handed out can be followed
    // below.
    Pool<TemporaryMonoPooled> pool(std::make_unique<FactoryMonoObject<TemporaryMonoPooled>>(
                                       *world.files, holder.transform(), spark, true),
                                   2);
    int ready = 0;
    TemporaryMonoPooled* a = pool.Pull();
    // The listener runs while the object is still active, so code that reacts to the return can
    // read its state before it is switched off. The counter shows that it runs once per return.
    a->ReadyToReturnPool.Subscribe([&](TemporaryMonoPooled& t) {
        EXPECT_TRUE(t.object().activeSelf()) << "told before it is deactivated";
        ++ready;
    });
    // Brackets the 0.5 s timer from both sides: still out at 0.48 s, back at 0.52 s.
    world.Run(0.48f);
    EXPECT_TRUE(a->object().activeSelf());
    world.Run(0.04f);
    EXPECT_FALSE(a->object().activeSelf());
    EXPECT_EQ(ready, 1);

    // Returned early by hand: the timer does not return it a second time.
    TemporaryMonoPooled* b = pool.Pull();
    // Returned in the frame it was pulled, with its timer not yet run out. The second that follows
    // goes well past 0.5 s, so a call left pending would fire in it.
    b->ReturnToPool();
    world.Run(1.f);
    EXPECT_EQ(pool.idleCount(), 2u);
    // Idle copies come out in the order they went in. The first was returned before the second, so
    // they come in that order; an entry listed twice would break it.
    EXPECT_EQ(pool.Pull(), a);
    EXPECT_EQ(pool.Pull(), b);
    EXPECT_EQ(pool.createdCount(), 2u) << "listed once each";

    // Under an inactive container it stays out until returned by hand.
    a->ReturnToPool();
    holder.SetActive(false);
    // The only idle copy is the one just returned. It is marked active itself but stands under an
    // inactive holder, so its timer does not start, and switching the holder on later does not
    // start it either.
    TemporaryMonoPooled* c = pool.Pull();
    holder.SetActive(true);
    world.Run(1.f);
    // One second is twice the timer, yet the copy is still out: whoever pulls under an inactive
    // container has to return the copy by hand.
    EXPECT_TRUE(c->object().activeSelf());
}

} // namespace
