/*
 * Checks which callbacks a system class is taken to override and how a GameState calls them. The
 * static_asserts settle the class masks at compile time, and the Dispatch tests then build states
 * over real scene objects and compare the order of calls in a shared journal. Building a state
 * fills its one-shot and enter/exit lists at once but leaves the per-frame lists to a step queued
 * on the main thread, so tests that call Update pump the engine first. The last part uses a
 * fixture of its own to check the keyed FSMProcessor through the enter and exit events it raises.
 */
#include "TestSystems.h"

#include "framework/FSMProcessor.h"
#include "framework/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvane;
using namespace Corvane::Testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Folds the callbacks into one mask with a bit for each. It is constexpr so that the
// static_asserts below can compare against it, and an empty list gives 0.
constexpr std::uint16_t Bits(std::initializer_list<SystemCallback> cs) {
    std::uint16_t b = 0;
    for (auto c : cs)
        b |= CallbackBit(c);
    return b;
}

// The override rule, decided at compile time.
static_assert(GameSystemTraits<NoOverrides>::Callbacks() == 0);
static_assert(GameSystemTraits<UpdateOnly>::Callbacks() == Bits({SystemCallback::OnUpdate}));
// A callback overridden in a base system class counts for the derived class as well, even if that
// class adds nothing. The next check shows inherited and own overrides combined in one mask.
static_assert(GameSystemTraits<InheritsUpdate>::Callbacks() == Bits({SystemCallback::OnUpdate}));
static_assert(GameSystemTraits<InheritsUpdateAddsInit>::Callbacks() ==
              Bits({SystemCallback::OnUpdate, SystemCallback::OnInit}));
// 0x1ff has the nine lowest bits set, so nine callbacks are counted for this class.
static_assert(GameSystemTraits<OtherCallbacks>::Callbacks() == 0x1ff);

// The usage example at the top of GameSystem.h as it is written there, with the
// callback defined as a source file would.
namespace header_example {
class WeaponSystem : public GameSystemOf<WeaponSystem> {
public:
    void OnInit() override;
};
// A system built on another system class names that class as the base:
class TutorialWeaponSystem : public GameSystemOf<TutorialWeaponSystem, WeaponSystem> {};

void WeaponSystem::OnInit() {}
} // namespace header_example

// The derived example declares no callback and still gets the same mask as its base.
static_assert(GameSystemTraits<header_example::WeaponSystem>::Callbacks() ==
              Bits({SystemCallback::OnInit}));
static_assert(GameSystemTraits<header_example::TutorialWeaponSystem>::Callbacks() ==
              Bits({SystemCallback::OnInit}));

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and an
// empty journal.
struct Dispatch : ::testing::Test {
    platform::Engine engine;
    Journal journal;

    // Systems are called in the order given here. The state also gets the engine's main thread,
    // where its deferred step waits until Pump runs it.
    std::shared_ptr<GameState> MakeState(GameStateID id, std::vector<GameSystem*> systems) {
        return std::make_shared<GameState>(id, std::move(systems), engine.mainThread());
    }
    // The tag names both the scene object and the journal entries, so a system made with "all"
    // logs "all.OnUpdate".
    template <class T> T& System(std::string tag) {
        return AddSystem<T>(engine.scene().CreateObject(tag), journal, tag);
    }
    static std::size_t Count(const GameState::SystemList& list) { return list.size(); }
};

TEST_F(Dispatch, SystemsGoIntoTheListsOfTheCallbacksTheirClassOverrides) {
    auto& all = System<AllCallbacks>("all");
    auto& none = System<NoOverrides>("none");
    auto& update = System<UpdateOnly>("update");
    auto& inherited = System<InheritsUpdate>("inherited");
    auto& inheritedInit = System<InheritsUpdateAddsInit>("inheritedInit");
    auto state = MakeState(GameStateID::Game, {&all, &none, &update, &inherited, &inheritedInit});
    const auto& d = state->data();

    EXPECT_TRUE(GameState::Data::IsOverride(inherited, "OnUpdate"));
    EXPECT_FALSE(GameState::Data::IsOverride(inherited, "OnInit"));
    // Names have to match the callback in full: "Update" is not "OnUpdate", so the answer is false
    // even for a class that overrides everything.
    EXPECT_FALSE(GameState::Data::IsOverride(all, "Update"));
    // Only `all` and `inheritedInit` override OnInit. They keep the order they had in MakeState,
    // which puts `inheritedInit` at index 1.
    EXPECT_EQ(Count(d.InitingSystems()), 2u);
    EXPECT_EQ(d.InitingSystems()[1].get(), &inheritedInit);
    EXPECT_EQ(Count(d.GameStartingSystems()), 1u);
    EXPECT_EQ(Count(d.StateExitingSystems()), 1u);
    // Per-frame lists stay empty until the deferred step runs.
    EXPECT_THAT(d.UpdatingSystems(), IsEmpty());
    EXPECT_THAT(d.TickingSystems(), IsEmpty());
    engine.mainThread().Pump();
    // Every system but `none` has an OnUpdate, whether its own or inherited.
    ASSERT_EQ(Count(d.UpdatingSystems()), 4u);
    EXPECT_EQ(d.UpdatingSystems()[0].get(), &all);
    EXPECT_EQ(d.UpdatingSystems()[1].get(), &update);
    EXPECT_EQ(d.UpdatingSystems()[2].get(), &inherited);
    EXPECT_EQ(Count(d.LateUpdatingSystems()), 1u);
    EXPECT_EQ(Count(d.TickingSystems()), 1u);

    state->Update();
    state->LateUpdate();
    state->FixedUpdate();
    EXPECT_THAT(journal,
                ElementsAre("all.OnUpdate", "update.OnUpdate", "inherited.OnUpdate",
                            "inheritedInit.OnUpdate", "all.OnLateUpdate", "all.OnFixedUpdate"));
}

TEST_F(Dispatch, TheHeaderExampleSystemsAreTheirOwnClassesAndInitOnly) {
    auto& tutorial =
        engine.scene().CreateObject("t").AddComponent<header_example::TutorialWeaponSystem>();
    // The class found has to be the most derived one and not WeaponSystem, from which it inherits
    // its only callback.
    EXPECT_EQ(tutorial.detectedClass(), typeid(header_example::TutorialWeaponSystem));
    auto state = MakeState(GameStateID::Game, {&tutorial});
    engine.mainThread().Pump();
    EXPECT_EQ(Count(state->data().InitingSystems()), 1u);
    EXPECT_THAT(state->data().UpdatingSystems(), IsEmpty());
}

TEST_F(Dispatch, ASecondEnterRepeatsOnStateEnterButNotOnInit) {
    auto& all = System<AllCallbacks>("s");
    auto state = MakeState(GameStateID::Game, {&all});
    // A call with a foreign id must not use up OnInit either: the journal still shows it at the
    // matching enter that follows.
    state->EnterState(GameStateID::Menu); // another state's id: nothing
    state->EnterState(GameStateID::Game);
    state->ExitState(GameStateID::Menu);
    state->ExitState(GameStateID::Game);
    state->EnterState(GameStateID::Game);
    EXPECT_THAT(journal,
                ElementsAre("s.OnInit", "s.OnStateEnter", "s.OnStateExit", "s.OnStateEnter"));
}

TEST_F(Dispatch, AStateJoinedAtTheBeginningRunsFirstAndOnlyTheOwnStateGetsEnterAndExit) {
    auto& a = System<AllCallbacks>("a");
    auto& b = System<OtherCallbacks>("b");
    auto& c = System<ThirdCallbacks>("c");
    auto stateA = MakeState(GameStateID::Menu, {&a});
    auto stateB = MakeState(GameStateID::Game, {&b});
    auto stateC = MakeState(GameStateID::Pause, {&c});
    GameState* begin[] = {stateA.get()};
    GameState* end[] = {stateC.get()};
    stateB->JoinStates(begin, end);
    // Pumping after the join means the per-frame systems were not yet listed when JoinStates ran,
    // so the joined pass has to pick up systems that arrive later.
    engine.mainThread().Pump();

    stateB->EnterState(GameStateID::Game);
    stateB->Update();
    stateB->ExitState(GameStateID::Game);
    // Init and update go through all three states in joined order, a then b then c, while enter
    // and exit reach b alone.
    EXPECT_THAT(journal, ElementsAre("a.OnInit", "b.OnInit", "c.OnInit", "b.OnStateEnter",
                                     "a.OnUpdate", "b.OnUpdate", "c.OnUpdate", "b.OnStateExit"));
}

TEST_F(Dispatch, OneShotCallbacksReachASystemOnceWhicheverCompositeStateRanThemFirst) {
    auto& shared = System<AllCallbacks>("shared");
    auto& x = System<OtherCallbacks>("x");
    auto& y = System<ThirdCallbacks>("y");
    auto common = MakeState(GameStateID::Loading, {&shared});
    auto stateX = MakeState(GameStateID::Menu, {&x});
    auto stateY = MakeState(GameStateID::Game, {&y});
    GameState* begin[] = {common.get()};
    stateX->JoinStates(begin, {});
    stateY->JoinStates(begin, {});

    // stateX starts `shared` and then x. When stateY runs the same common state, `shared` has
    // already had its call, so only y is added. Init and game end go the same way, and the third
    // GameEnd adds nothing.
    stateX->GameStart();
    stateY->GameStart();
    stateX->EnterState(GameStateID::Menu);
    stateY->EnterState(GameStateID::Game);
    stateX->GameEnd();
    stateY->GameEnd();
    stateX->GameEnd();
    EXPECT_THAT(journal,
                ElementsAre("shared.OnGameStart", "x.OnGameStart", "y.OnGameStart", "shared.OnInit",
                            "x.OnInit", "x.OnStateEnter", "y.OnInit", "y.OnStateEnter",
                            "shared.OnGameEnd", "x.OnGameEnd", "y.OnGameEnd"));
    // The common state's own list is empty after the first pass, which is why the second composite
    // finds nothing left to initialise there.
    EXPECT_THAT(common->data().InitingSystems(), IsEmpty());
}

TEST_F(Dispatch, AStateListedTwiceRunsItsSystemsTwicePerPass) {
    auto& s = System<UpdateOnly>("u");
    auto state = MakeState(GameStateID::Game, {&s});
    // The state is placed in front of itself, so each pass meets it twice. Unlike the one-shot
    // lists, the update list is not used up by a pass, so the system runs both times.
    GameState* self[] = {state.get()};
    state->JoinStates(self, {});
    engine.mainThread().Pump();
    state->Update();
    EXPECT_THAT(journal, ElementsAre("u.OnUpdate", "u.OnUpdate"));
}

TEST_F(Dispatch, ADestroyedSystemIsSkipped) {
    auto& s = System<UpdateOnly>("u");
    auto& t = System<AllCallbacks>("t");
    auto state = MakeState(GameStateID::Game, {&s, &t});
    engine.mainThread().Pump();
    // By now the system is already in the updating list, so Update itself has to notice that it is
    // gone. The reference `s` must not be used after this line.
    engine.scene().DestroyImmediate(s.object());
    state->Update();
    EXPECT_THAT(journal, ElementsAre("t.OnUpdate"));
}

TEST_F(Dispatch, TheDeferredStepOfAStateGoneBeforeThePumpDoesNothing) {
    auto& s = System<UpdateOnly>("u");
    // reset() drops the test's only reference while the deferred step is still queued.
    MakeState(GameStateID::Game, {&s}).reset();
    engine.mainThread().Pump(); // must not touch the freed lists
    SUCCEED();
}

// Derives from UpdateOnly directly and not through GameSystemOf, so the class named to the
// framework is still UpdateOnly and the OnInit added here would not be counted.
class ForgotToNameItself : public UpdateOnly {
public:
    void OnInit() override {}
};

TEST_F(Dispatch, ASystemClassThatDoesNotNameItselfIsRefused) {
    auto& s = System<ForgotToNameItself>("bad");
    // The death test runs the statement in a child process and looks for the text in its error
    // output. Adding the system is accepted; building a state over it is what gets refused.
    EXPECT_DEATH(MakeState(GameStateID::Game, {&s}), "GameSystemOf");
}

// --- The keyed state processor.

struct Keyed {
    int id;
};

struct Processor : ::testing::Test {
    FSMProcessor<int, Keyed> fsm;
    std::vector<std::string> events;
    // The handlers are in place before the states are added, so an event raised by AddState would
    // also appear in the lists the tests compare.
    void SetUp() override {
        fsm.OnStateExit.Subscribe([this](int k) { events.push_back("exit " + std::to_string(k)); });
        fsm.OnStateEnter.Subscribe(
            [this](int k) { events.push_back("enter " + std::to_string(k)); });
        fsm.AddState(1, std::make_shared<Keyed>(Keyed{1}));
        fsm.AddState(2, std::make_shared<Keyed>(Keyed{2}));
    }
};

TEST_F(Processor, TheFirstChangeRaisesNoExitAndChangingToTheCurrentKeyExitsAndEntersAgain) {
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    // With no state yet, the key is simply int's default of 0, so a null CurrentState is what
    // tells that nothing has been entered.
    EXPECT_EQ(fsm.CurrentStateKey(), 0);
    ASSERT_TRUE(fsm.ChangeState(1));
    ASSERT_TRUE(fsm.ChangeState(1));
    ASSERT_TRUE(fsm.ChangeState(2));
    EXPECT_THAT(events, ElementsAre("enter 1", "exit 1", "enter 1", "exit 1", "enter 2"));
    EXPECT_EQ(fsm.CurrentState()->id, 2);
    EXPECT_EQ(fsm.CurrentStateKey(), 2);
}

TEST_F(Processor, ASecondAddStateUnderAKeyIsIgnored) {
    auto second = std::make_shared<Keyed>(Keyed{99});
    fsm.AddState(1, second);
    EXPECT_EQ(fsm.GetState(1)->id, 1);
    EXPECT_EQ(fsm.GetAllStates().size(), 2u);
}

TEST_F(Processor, AMissingKeyFailsAfterTheExitWasSent) {
    ASSERT_TRUE(fsm.ChangeState(1));
    // The exit of state 1 is raised before key 7 turns out to be unknown. Listeners have then seen
    // "exit 1" with no enter after it, although 1 remains the current key.
    EXPECT_FALSE(fsm.ChangeState(7));
    EXPECT_THAT(events, ElementsAre("enter 1", "exit 1"));
    EXPECT_EQ(fsm.CurrentStateKey(), 1);
    EXPECT_EQ(fsm.GetState(7), nullptr);
}

} // namespace
