// Money houses: the ring's cycle, the five-stack cap, picking stacks up, the
// pool's reuse, and the driver's view of the generators.

#include "game/character/tests/CharacterTestKit.h"
#include "game/economy/DroppedMoney.h"
#include "game/economy/EconomyRegistration.h"
#include "game/economy/MoneyGenerator.h"
#include "game/economy/MoneyGeneratorSystem.h"
#include "game/economy/MoneyQuery.h"
#include "game/economy/MoneySpawnSystem.h"
#include "game/pooling/ParaFlight.h"
#include "game/pooling/PoolingRegistration.h"
#include "game/pooling/tests/GameWorld.h"
#include "game/publisher/PublisherRegistration.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourcesRegistration.h"

#include "framework/FrameworkRegistration.h"

#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneLoader.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace game;
using namespace game::testing;
using Corvane::ResourceType;

namespace {

// Builds a small scene around one money house and advances it in quarter-second frames, so each
// stack's appearance, landing and flight can be pinned to a frame count. A test may change the
// flight time or the number of further houses, then calls Start, which leaves the house switched
// off; switching it on starts the ring. Stacks come out of one shared pool, through a full ring, a
// direct AddMoney or StackAtHouse, and are picked up by bringing player and stack together.
// Results are read from the generator's list, the pool, the counters and the JSON query.
constexpr float kFrame = 0.25f; // exact in binary: four frames fill a 1 s ring
constexpr std::int32_t kAmount = 7;
const platform::Vec3 kHouseAt(20.f, 0.f, 0.f);
const platform::Vec3 kDropAt(20.f, 0.f, -4.f);
const platform::Vec3 kAway(-20.f, 0.f, 0.f);

// The character's field with counters, the money pool and one money house,
// not yet built. Stacks fly to the player for `flight` seconds.
struct MoneyHouse : ::testing::Test {
    // Empty until Start, because building the scene reads flight and moreHouses; a test sets those
    // two first.
    std::optional<CharacterScene> world;
    // The generator refers to this object itself, and Start writes both fields, so a value set
    // before Start is lost.
    MoneyGeneratorConfiguration config;
    // In seconds, and written into the stack template's text by Start; a later change does not
    // reach the stacks. The default 0.5 is two frames.
    float flight = 0.5f;
    int moreHouses = 0; // further money houses, not built, with nothing set

    // Start fills these pointers; the world owns what they point to, so they are null before it
    // and must not be used once it is gone.
    ResourceController* counters = nullptr;
    MoneySpawnSystem* spawner = nullptr;
    MoneyGenerator* generator = nullptr;
    platform::SceneObject* house = nullptr;
    platform::Image* ring = nullptr;
    platform::Image* decoration = nullptr;
    platform::SceneObject* player = nullptr;
    platform::TweenService* tweens = nullptr;

    void Start() {
        config.Amount = kAmount;
        config.Timer = 1.f;
        world.emplace(100.f, 2.f, [this](platform::SceneObject& game) { AddToGame(game); });
        player = &world->body->object();
        player->transform().SetPosition(kAway);
        Frames(1);
    }

    // Works in the order the pieces depend on each other: component classes, then the stack
    // template that names them, then the objects that refer to the template and to each other.
    void AddToGame(platform::SceneObject& game) {
        using namespace platform;
        CharacterScene& w = *world;
        Corvane::RegisterFrameworkComponents(w.registry);
        RegisterUiComponents(w.registry);
        RegisterPhysicsComponents(w.registry);
        RegisterPoolingComponents(w.registry);
        RegisterResourcesComponents(w.registry);
        RegisterPublisherComponents(w.registry);
        RegisterEconomyComponents(w.registry);
        const auto loaded = w.files->templates().LoadDocuments(
            {{"Stack", "templates/Stack.json",
              Json::parse(R"({"object": {"name": "Stack",
                "components": [{"type": "SphereCollider", "fields": {"isTrigger": true,
                                                                     "radius": 0.5}},
                               {"type": "DroppedMoney", "fields": {"timer_1": )" +
                          std::to_string(flight) + R"(, "timer_2": )" + std::to_string(flight) +
                          "}}]}}")}});
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        w.body->isKinematic = true; // the tests move the player by hand
        tweens = &w.engine.AddService<TweenService>(w.engine);
        Scene& scene = w.engine.scene();
        counters =
            &scene.CreateObject("Counters", &game.transform()).AddComponent<ResourceController>();
        spawner = &scene.CreateObject("Money", &game.transform()).AddComponent<MoneySpawnSystem>();
        spawner->moneyPrefab = TemplateRef(w.files->templates().FindTemplate("Stack"));

        house = &scene.CreateObject("House");
        // Switched off before the generator is added, so the house counts as not yet built and its
        // ring waits for a test to switch it on.
        house->SetActive(false);
        house->transform().SetPosition(kHouseAt);
        ring = &scene.CreateObject("Ring", &house->transform()).AddComponent<Image>();
        ring->SetAlpha(0.f);
        decoration = &scene.CreateObject("Coin", &house->transform()).AddComponent<Image>();
        decoration->SetAlpha(0.f);
        auto& from = scene.CreateObject("Door", &house->transform());
        auto& to = scene.CreateObject("Yard", &house->transform());
        to.transform().SetPosition(kDropAt);
        generator = &house->AddComponent<MoneyGenerator>();
        generator->slider = ring->handleAs<Image>();
        generator->moneyImage = {decoration->handleAs<Image>()};
        generator->startPosition = from.handle();
        generator->dropMoneyPosition = to.handle();
        generator->moneyGeneratorConfiguration = AssetRef<MoneyGeneratorConfiguration>(&config);
        // The system is given this one generator; the further houses below stay out of its list,
        // yet the pool must still allow for their stacks.
        scene.CreateObject("Generators", &game.transform())
            .AddComponent<MoneyGeneratorSystem>()
            .generators = {generator->handleAs<MoneyGenerator>()};
        for (int i = 0; i < moreHouses; ++i) {
            auto& other = scene.CreateObject("Other house");
            other.SetActive(false);
            other.AddComponent<MoneyGenerator>();
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world->engine.RunFrame(kFrame);
    }
    // Whole rings of the generator (four frames each).
    void Rings(int count) { Frames(4 * count); }

    std::int32_t Money() const { return counters->GetResourceValue(ResourceType::Money); }
    // Lists the generator's stacks that are still out. A handle may be empty, or its stack
    // switched off and back in the pool; both are skipped, so an index into the result can shift
    // once frames have run.
    std::vector<DroppedMoney*> Out() const {
        std::vector<DroppedMoney*> out;
        for (const auto& h : generator->spawnedMoney)
            if (h && h->activeSelf()) out.push_back(h->GetComponent<DroppedMoney>());
        return out;
    }
    // Takes a fresh snapshot at each call and returns its first entry by reference; the next call
    // overwrites it, so hold the reference no longer than that.
    const platform::Json& Query() {
        query = MoneyJson(world->engine);
        return query.at(0);
    }
    // A stack of `amount` from the pool straight onto the house's spot, as a
    // generator would put it out.
    platform::SceneObject* StackAtHouse(std::int32_t amount) {
        // One transform serves as both start and landing place, so the stack stays near the house.
        // The generator takes no part, which keeps the stack out of Out() and the five-stack
        // count.
        platform::Transform& spot = house->transform();
        return spawner->SpawnMoney(amount, spot, spot);
    }
    // The player stands on `stack` alone (the others lie 4 m from the house).
    void Touch(DroppedMoney& stack) {
        player->transform().SetPosition(kAway);
        stack.transform().SetPosition(kAway);
    }
    platform::Json query;
};

// The tween count is compared before and after five ring times (20 frames), so a ring or fade
// running in a switched-off house would show even without a stack.
TEST_F(MoneyHouse, AnUnbuiltHouseMakesNothingAndRunsNoTween) {
    Start();
    const std::size_t before = tweens->activeCount();
    Rings(5);
    EXPECT_TRUE(generator->spawnedMoney.empty());
    EXPECT_EQ(tweens->activeCount(), before);
    EXPECT_EQ(spawner->moneyDropped()->createdCount(), MoneyGenerator::kMaxStacks)
        << "the house's stacks made in advance";
    const platform::Json& g = Query();
    EXPECT_EQ(g.at("path"), "House");
    EXPECT_FALSE(g.at("running"));
    EXPECT_EQ(g.at("stacks"), 0);
}

// At 4 frames a ring, stacks appear at frames 4, 8, 12, 16 and 20; the ring that fills at frame 24
// finds five out and adds nothing.
TEST_F(MoneyHouse, AtMostFiveStacksLieAndAFullRingIsLostWhileTheyDo) {
    Start();
    house->SetActive(true);
    // Two frames are 0.5 s, past the end of the fades and still short of the first full ring.
    Frames(2); // fades take 0.4 s
    EXPECT_FLOAT_EQ(decoration->alpha(), 1.f);
    EXPECT_FLOAT_EQ(ring->alpha(), 1.f);
    Frames(2);
    ASSERT_EQ(Out().size(), 1u) << "the first full ring puts out a stack";
    EXPECT_EQ(Out()[0]->money, kAmount);
    Rings(1);
    // The first stack has landed around the yard after its 1 s jump.
    const platform::Vec3 landed = Out()[0]->transform().position();
    EXPECT_NEAR(landed.x, kDropAt.x, 0.5f);
    EXPECT_NEAR(landed.z, kDropAt.z, 0.5f);
    EXPECT_FLOAT_EQ(landed.y, kDropAt.y);

    Rings(3);
    EXPECT_EQ(Out().size(), 5u);
    Rings(4);
    EXPECT_EQ(Out().size(), 5u) << "no sixth stack";
    // The five lie flat, each on its own spot: no two pass through one another.
    for (std::size_t i = 0; i < Out().size(); ++i) {
        const platform::Transform& a = Out()[i]->transform();
        // Two up vectors of length 1 have a dot product of 1 only when they point the same way, so
        // this catches a stack left tilted by its jump.
        EXPECT_NEAR(glm::dot(a.up(), platform::Vec3(0.f, 1.f, 0.f)), 1.f, 1e-4f) << "flat";
        for (std::size_t j = i + 1; j < Out().size(); ++j) {
            const platform::Vec3 d = a.position() - Out()[j]->transform().position();
            EXPECT_GE(std::hypot(d.x, d.z), 0.99f * generator->stackSpacing)
                << "stacks " << i << " and " << j;
        }
    }
    EXPECT_EQ(spawner->moneyDropped()->createdCount(), 5u);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Query().at("stacks"), 5);
    EXPECT_EQ(Query().at("lying"), 5);
    EXPECT_TRUE(Query().at("running"));
}

// Traced in frames from switching on: the touch falls in frame 21, the ring fills unused at 24,
// the six-frame flight ends at 27, and the ring filling at 28 finds a free place. Counting the
// stack as gone at the touch would put out a sixth object at 24.
TEST_F(MoneyHouse, AStackLeavesTheCountOnlyOnceBackInItsPool) {
    flight = 1.5f; // longer than a ring
    Start();
    house->SetActive(true);
    Rings(5); // a stack at every fourth frame
    ASSERT_EQ(Out().size(), 5u);
    Touch(*Out()[2]);
    Frames(1);
    EXPECT_EQ(Money(), kAmount);
    EXPECT_EQ(Query().at("stacks"), 5) << "a flying stack still counts";
    EXPECT_EQ(Query().at("lying"), 4);
    Frames(3); // a ring fills during the flight: it is lost
    EXPECT_EQ(Out().size(), 5u);
    Frames(3); // the flight ends: the stack is back in the pool
    EXPECT_EQ(Out().size(), 4u);
    Frames(1);
    EXPECT_EQ(Out().size(), 5u) << "the next full ring makes a stack again";
    EXPECT_EQ(spawner->moneyDropped()->createdCount(), 5u) << "from the pool";
}

// The flag taked marks a credited stack from the touch until its return to the pool; the money
// must stay at 7 through a second touch and the arrival.
TEST_F(MoneyHouse, AStackCreditsItsAmountOnceAtTheTouch) {
    Start();
    house->SetActive(true);
    Rings(2);
    ASSERT_EQ(Out().size(), 2u);
    DroppedMoney& stack = *Out()[0]; // landed: its jump took the second ring's time
    house->SetActive(false);         // so the pool does not hand the stack out again
    Touch(stack);
    Frames(1);
    EXPECT_EQ(Money(), kAmount);
    EXPECT_TRUE(stack.taked);
    // Touched again while it flies (the player steps off and back on).
    player->transform().SetPosition(kHouseAt);
    Frames(1);
    player->transform().SetPosition(stack.transform().position());
    Frames(1);
    EXPECT_EQ(Money(), kAmount);
    Frames(4);
    EXPECT_FALSE(stack.object().activeSelf()) << "back in the pool after its flight";
    EXPECT_FALSE(stack.taked);
    EXPECT_EQ(Money(), kAmount) << "nothing more on arrival";
}

// The pool is shared: once a house's stacks are back, another house may pull
// the very same objects. The first house must not count them as its own, or it
// would see five stacks out and make nothing more.
TEST_F(MoneyHouse, StacksAnotherHouseTookFromThePoolAreNotCountedAsItsOwn) {
    Start();
    house->SetActive(true);
    Rings(5);
    ASSERT_EQ(Out().size(), 5u);
    house->SetActive(false); // the ring waits; AddMoney is called by hand below
    player->transform().SetPosition(kAway);
    for (DroppedMoney* stack : Out())
        stack->transform().SetPosition(kAway);
    Frames(1);
    EXPECT_EQ(Money(), 5 * kAmount);
    Frames(3);
    // All five must be idle here: with one still out, the five pulls below would have to create a
    // new object and would not test reuse.
    ASSERT_EQ(spawner->moneyDropped()->idleCount(), 5u) << "all five back after their flight";

    std::vector<platform::SceneObject*> others;
    for (int i = 0; i < 5; ++i)
        others.push_back(StackAtHouse(1)); // another house's stacks: the same objects
    EXPECT_EQ(spawner->moneyDropped()->createdCount(), 5u);
    EXPECT_TRUE(Out().empty());
    EXPECT_EQ(Query().at("stacks"), 0);

    // The pool is empty now, so the house's new stack is a sixth object, which is why it cannot be
    // among the others.
    generator->AddMoney();
    ASSERT_EQ(Out().size(), 1u) << "the house goes on making money";
    EXPECT_EQ(std::count(others.begin(), others.end(), &Out()[0]->object()), 0);
    EXPECT_EQ(Query().at("stacks"), 1);
}

// The amounts differ so that crediting one stack twice would show: 3 + 11 is 14, against 6 or 22.
TEST_F(MoneyHouse, TwoStacksTouchedInOneFrameEachCreditTheirOwnAmount) {
    Start();
    platform::SceneObject* a = StackAtHouse(3);
    platform::SceneObject* b = StackAtHouse(11);
    ASSERT_TRUE(a && b);
    Rings(1);
    player->transform().SetPosition(kHouseAt);
    Frames(1);
    EXPECT_EQ(Money(), 14);
    EXPECT_TRUE(a->GetComponent<DroppedMoney>()->taked);
    EXPECT_TRUE(b->GetComponent<DroppedMoney>()->taked);
}

// A solid, kinematic crate makes the same approach as the player, starting apart and then moved
// onto the stack; the credit depends on who touches, not on a touch alone.
TEST_F(MoneyHouse, OtherCollidersLeaveAStackLying) {
    Start();
    platform::SceneObject* stack = StackAtHouse(5);
    ASSERT_TRUE(stack);
    Rings(1);
    auto& crate = world->engine.scene().CreateObject("Crate");
    crate.SetActive(false);
    crate.transform().SetPosition(kAway);
    crate.AddComponent<platform::Rigidbody>().isKinematic = true;
    crate.AddComponent<platform::SphereCollider>().radius = 0.4f;
    crate.SetActive(true);
    Frames(1);
    crate.transform().SetPosition(kHouseAt);
    Frames(2);
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(stack->GetComponent<DroppedMoney>()->taked);
    EXPECT_TRUE(stack->activeSelf());
}

// Three of four frames fill the ring to about 0.75. Had the house kept that, the stack would come
// one frame after switching on; instead the fill reads 0 at once and the stack takes the full four
// frames.
TEST_F(MoneyHouse, SwitchingTheHouseOffAndOnRestartsTheRingFromEmpty) {
    Start();
    house->SetActive(true);
    Frames(3);
    const float filled = ring->fillAmount();
    EXPECT_GT(filled, 0.5f);
    house->SetActive(false);
    Rings(2);
    EXPECT_TRUE(Out().empty()) << "a house switched off makes nothing";
    house->SetActive(true);
    EXPECT_EQ(ring->fillAmount(), 0.f);
    Frames(3);
    EXPECT_FLOAT_EQ(ring->fillAmount(), filled) << "the fill starts over";
    EXPECT_TRUE(Out().empty());
    Frames(1);
    EXPECT_EQ(Out().size(), 1u);
}

// Three houses at five stacks each give 15 objects, though none is switched on and two have
// nothing set. Pulling all 15 empties the pool, so the next stack, from the house's ring, is the
// sixteenth.
TEST_F(MoneyHouse, ThePoolHoldsEveryHousesStacksFromTheStartEachReadyToFly) {
    moreHouses = 2; // three houses in all, none built
    Start();
    Pool<DroppedMoney>& pool = *spawner->moneyDropped();
    EXPECT_EQ(pool.createdCount(), 3 * MoneyGenerator::kMaxStacks);
    EXPECT_EQ(pool.idleCount(), pool.createdCount());
    for (std::size_t i = 0; i < pool.createdCount(); ++i) {
        platform::SceneObject* stack = StackAtHouse(1);
        ASSERT_TRUE(stack);
        EXPECT_TRUE(stack->GetComponent<ParaFlight>()) << "its flight is there before it flies";
    }
    EXPECT_EQ(pool.createdCount(), 3 * MoneyGenerator::kMaxStacks) << "none made in play";
    EXPECT_EQ(pool.idleCount(), 0u);
    house->SetActive(true);
    Rings(1);
    EXPECT_EQ(pool.createdCount(), 3 * MoneyGenerator::kMaxStacks + 1)
        << "beyond every house's share, the pool still grows";
}

TEST_F(MoneyHouse, AReusedStackComesBackAtFullSizeWithItsNewAmount) {
    Start();
    platform::SceneObject* first = StackAtHouse(5);
    ASSERT_TRUE(first);
    Rings(1);
    // Shrunk by hand, so that the full size found later must come from the reset on reuse.
    first->transform().SetLocalScale(platform::Vec3(0.2f));
    player->transform().SetPosition(kHouseAt);
    Frames(1);
    player->transform().SetPosition(kAway);
    Frames(3);
    ASSERT_FALSE(first->activeSelf());

    // The pool hands out the stacks that were idle before it first.
    platform::SceneObject* again = nullptr;
    // Of the five stacks four were idle before, so the fifth pull returns the first one; the bound
    // by the pool's size ends the search if it does not come.
    for (std::size_t i = 0; i < spawner->moneyDropped()->createdCount() && again != first; ++i)
        again = StackAtHouse(9);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->transform().localScale(), platform::Vec3(1.f));
    EXPECT_EQ(again->GetComponent<DroppedMoney>()->money, 9);
    EXPECT_FALSE(again->GetComponent<DroppedMoney>()->taked);
}

} // namespace

namespace {

// Checks the wiring by name rather than play: with no fixture, the references set by hand above
// must come out of text. Registration goes first, then the configuration and the template, then
// the scene that names them.
TEST(MoneyRegistration, AHouseItsConfigurationAndThePoolLoadFromSceneFiles) {
    GameWorld world{[](platform::ComponentRegistry& r) {
        Corvane::RegisterFrameworkComponents(r);
        platform::RegisterPhysicsComponents(r);
        RegisterResourcesComponents(r);
        RegisterCharacterComponents(r);
        RegisterPublisherComponents(r);
        RegisterEconomyComponents(r);
    }};
    EXPECT_TRUE(world.registry.CheckComplete().empty());
    ASSERT_TRUE(world.files->assets().LoadDocuments({{"money.json", platform::Json::parse(R"({
        "type": "MoneyGeneratorConfiguration", "name": "SmallHouse",
        "fields": {"Amount": 12, "Timer": 4.5}})")}}));
    world.AddTemplate("Stack", R"({"name": "Stack", "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}},
        {"type": "DroppedMoney", "fields": {"timer_1": 0.3, "timer_2": 0.6}}]})");
    const platform::SceneLoader loader(world.registry, &world.files->assets(),
                                       &world.files->templates());
    // The Money object names House before that object appears in the text, so references must
    // resolve across the whole document, not in reading order.
    const auto r = loader.Load(world.scene(), platform::Json::parse(R"({"objects": [
        {"name": "Money", "components": [
            {"type": "MoneySpawnSystem", "fields": {"moneyPrefab": "Stack"}},
            {"type": "MoneyGeneratorSystem", "fields": {"generators": ["House"]}}]},
        {"name": "House", "active": false, "components": [
            {"type": "MoneyGenerator", "fields": {
                "slider": "House/Ring", "startPosition": "House/Door",
                "dropMoneyPosition": "House/Yard", "moneyGeneratorConfiguration": "SmallHouse",
                "moneyImage": ["House/Coin"]}}],
         "children": [{"name": "Ring", "components": [{"type": "Image"}]},
                      {"name": "Coin", "components": [{"type": "Image"}]},
                      {"name": "Door"}, {"name": "Yard"}]}]})"),
                               "scenes/money.json");
    ASSERT_TRUE(r.ok()) << r.error;
    // The house is loaded switched off, so the search has to include inactive objects.
    auto* generator =
        world.scene().FindComponent<MoneyGenerator>(platform::FindMode::IncludeInactive);
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(generator->moneyGeneratorConfiguration.get(), nullptr);
    EXPECT_EQ(generator->moneyGeneratorConfiguration->Amount, 12);
    EXPECT_EQ(generator->moneyGeneratorConfiguration->Timer, 4.5f);
    EXPECT_EQ(generator->slider->object().name(), "Ring");
    EXPECT_EQ(generator->dropMoneyPosition->name(), "Yard");
    EXPECT_EQ(generator->moneyImage.size(), 1u);
    EXPECT_EQ(world.scene().FindComponent<MoneyGeneratorSystem>()->generators[0].get(), generator);
    EXPECT_TRUE(world.scene().FindComponent<MoneySpawnSystem>()->moneyPrefab);
}

} // namespace
