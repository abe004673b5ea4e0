/*
 * Tests the framework's small helpers, mostly on plain values without a scene: bounded lists,
 * random picks, range and direction maths, names of enum values, and command undo. The kept
 * singleton and the routine controller need an engine, since their results depend on objects being
 * created and frames being run. The routine test also goes through a full Bootstrap start, because
 * the controller is reached through the game data set up there.
 */
#include "TestSystems.h"

#include "framework/CollectionExtensions.h"
#include "framework/CommandProcessor.h"
#include "framework/CoroutineControllerSystem.h"
#include "framework/DataDrawer.h"
#include "framework/DontDestroySingleton.h"
#include "framework/MathExtentions.h"
#include "framework/StavelExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using namespace Corvane;
using namespace Corvane::Testing;
using ::testing::ElementsAre;

namespace {

// The third argument is the largest size allowed. Adding "d" to three items with a limit of 3
// drops "a" from the front, while a list below the limit only grows.
TEST(Collections, PushKeepsTheLatestItemsOldestFirst) {
    std::vector<char> list{'a', 'b', 'c'};
    CollectionExtensions::Push(list, 'd', 3);
    EXPECT_THAT(list, ElementsAre('b', 'c', 'd'));
    std::vector<char> shorter{'a'};
    CollectionExtensions::Push(shorter, 'b', 3);
    EXPECT_THAT(shorter, ElementsAre('a', 'b'));
}

// An end of 0 stands for the end of the list, so (2, 0) on five elements means indices 2 to 4.
// `rng` receives the chosen index. The fixed seed makes the 200 draws repeatable, and that many
// leave practically no chance of missing one of three.
TEST(Collections, GetRandomFromAStartIndexReachesEveryLaterElementOnly) {
    platform::Random random(3);
    const std::vector<int> list{10, 11, 12, 13, 14};
    std::set<int> picked, indices;
    for (int i = 0; i < 200; ++i) {
        int rng = -1;
        const int* element = CollectionExtensions::GetRandom(list, random, rng, 2, 0);
        ASSERT_NE(element, nullptr);
        picked.insert(*element);
        indices.insert(rng);
    }
    EXPECT_EQ(picked, (std::set<int>{12, 13, 14}));
    EXPECT_EQ(indices, (std::set<int>{2, 3, 4}));
}

// A list a designer left empty, or a range that holds no index, picks nothing
// instead of stopping the game.
TEST(Collections, GetRandomOnAnEmptyRangePicksNothing) {
    platform::Random random(3);
    const std::vector<int> empty, three{1, 2, 3};
    // Besides the empty list, the ranges are a start at the size, an equal pair, a reversed pair,
    // a negative start, an end beyond the size and a negative end. An out-of-range bound is
    // refused, not clamped, even where part of the range would be valid.
    const struct {
        const std::vector<int>* list;
        int min, max;
    } cases[] = {{&empty, 0, 0},  {&three, 3, 0}, {&three, 2, 2}, {&three, 2, 1},
                 {&three, -1, 2}, {&three, 0, 4}, {&three, 0, -1}};
    for (const auto& c : cases) {
        // Starting from 7 shows that the call itself writes -1 when it picks nothing.
        int rng = 7;
        EXPECT_EQ(CollectionExtensions::GetRandom(*c.list, random, rng, c.min, c.max), nullptr)
            << c.list->size() << " elements, [" << c.min << ", " << c.max << ")";
        EXPECT_EQ(rng, -1);
    }
    EXPECT_EQ(CollectionExtensions::GetRandom(empty, random), nullptr);
    // The end is exclusive: [2, 3) holds index 2 alone, whose element is 3.
    const int* only = CollectionExtensions::GetRandom(three, random, 2, 3);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(*only, 3);
}

TEST(Maths, PercentInRangeIsNotClampedAndShortDirectionsNormaliseToZero) {
    EXPECT_FLOAT_EQ(MathExtentions::GetPercentOfValueInRange(5, 0, 10), 0.5f);
    EXPECT_FLOAT_EQ(MathExtentions::GetPercentOfValueInRange(15, 0, 10), 1.5f);
    // With y left out, the difference is (3, 0, 4) with length 5, which gives (0.6, 0, 0.8). The
    // pair further down is only about 0.000001 apart and gives a zero vector, so callers must be
    // ready for a direction without length.
    const platform::Vec3 d = MathExtentions::GetDirectionNormalizedIgnoreY({0, 5, 0}, {3, -2, 4});
    EXPECT_NEAR(d.x, 0.6f, 1e-6f);
    EXPECT_EQ(d.y, 0.f);
    EXPECT_NEAR(d.z, 0.8f, 1e-6f);
    EXPECT_EQ(MathExtentions::GetDirectionNormalized({1, 1, 1}, {1, 1, 1.000001f}),
              platform::Vec3(0.f));
    EXPECT_EQ(StavelExtensions::GetName(GameStateID::HelperUpgrade), "HelperUpgrade");
    EXPECT_THAT(StavelExtensions::GetNames(std::vector{ResourceType::Stone, ResourceType::Wood}),
                ElementsAre("Stone", "Wood"));
}

// The journal is borrowed and has to outlive the processor, which holds these commands by shared
// pointer.
struct NotedCommand : ICommand {
    NotedCommand(Journal& j, std::string n) : journal(&j), name(std::move(n)) {}
    void Execute() override { journal->push_back("do " + name); }
    void Undo() override { journal->push_back("undo " + name); }
    Journal* journal;
    std::string name;
};

// Undo takes the oldest command, so A is undone before B, unlike the usual last-in, first-out
// order. The third call finds nothing left and does nothing.
TEST(Commands, UndoGoesFirstInFirstOut) {
    Journal journal;
    CommandProcessor processor(4);
    processor.Process(std::make_shared<NotedCommand>(journal, "A"));
    processor.Process(std::make_shared<NotedCommand>(journal, "B"));
    processor.Undo();
    processor.Undo();
    processor.Undo();
    EXPECT_THAT(journal, ElementsAre("do A", "do B", "undo A", "undo B"));
}

class Keeper : public DontDestroySingleton<Keeper> {};

// The first instance leaves its parent and becomes a root object. The second one's whole object is
// switched off at once but is gone only after a frame has run, so code in between can still meet
// it.
TEST(KeptSingleton, TheFirstInstanceWinsAndMovesToTheRoot) {
    platform::Engine engine;
    auto& parent = engine.scene().CreateObject("parent");
    auto& first = engine.scene().CreateObject("first", &parent.transform()).AddComponent<Keeper>();
    EXPECT_EQ(first.transform().parent(), nullptr);
    auto& second = engine.scene().CreateObject("second");
    second.AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(engine), &first);
    EXPECT_FALSE(second.activeSelf());
    engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(engine.scene().Find("second"), nullptr);
    EXPECT_NE(engine.scene().Find("first"), nullptr);
}

// This routine never finishes by itself. It keeps the pointer across frames, so the counter must
// live until the routine is stopped.
platform::Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await platform::NextFrame{};
    }
}

TEST(Routines, TheControllerRunsRoutinesForOthersAndRegistersInGameData) {
    GameConfig config;
    platform::Engine engine;
    engine.scene().BeginLoad();
    auto& root = engine.scene().CreateObject("Bootstrap");
    auto& b = root.AddComponent<Bootstrap>();
    b.config = platform::AssetRef<GameConfig>(&config);
    root.AddComponent<GameStateInstaller>().firstGameState = GameStateID::Game;
    root.AddComponent<TestPlayerInstaller>();
    root.AddComponent<InjectionsInstaller>();
    auto& state = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    // The controller sits below the Game state's object, which makes it one of that state's
    // systems, so it is set up when the state is entered.
    auto& controller = engine.scene()
                           .CreateObject("routines", &state.transform())
                           .AddComponent<CoroutineControllerSystem>();
    auto& drawer = engine.scene().CreateObject("drawers").AddComponent<DatasDrawer>();
    engine.scene().EndLoad();
    engine.RunFrame(1.f / 60.f);
    ASSERT_EQ(b.GameData()->CoroutineControllerSystem.get(), &controller);

    int frames = 0;
    controller.ActivateCoroutine(CountFrames(&frames));
    EXPECT_EQ(frames, 1); // first step at once
    engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(frames, 2);
    // The routine would count for ever, so an unchanged value after another frame proves that it
    // was stopped.
    controller.StopAll();
    engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(frames, 2);

    // The debug views hold the live records.
    auto* playerView = drawer.object().transform().Find("PlayerData");
    ASSERT_NE(playerView, nullptr);
    EXPECT_EQ(playerView->object().GetComponent<PlayerDataDrawer>()->Data(), b.PlayerData());
}

} // namespace
