/*
 * Runs whole scenes through Bootstrap and checks the order in which installers, events and system
 * callbacks happen. The test systems and event subscribers write to one shared journal, and the
 * tests compare it with the exact sequence expected. The fixture opens a scene load, a test adds
 * state objects and systems while nothing is awake yet, and Launch ends the load and runs the
 * frame in which start-up happens. Later tests set scenes up wrongly and look for the logged error
 * and an unfinished start-up. The last one builds its own engine to check which Bootstrap survives
 * when there are several.
 */
#include "TestSystems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Corvane;
using namespace Corvane::Testing;
using ::testing::ElementsAre;

namespace {

// An ordinary component whose frame callback shows where the systems' run.
class Ordinary : public platform::Component {
public:
    // Points at the fixture's journal, the one the systems write to, so that the order between
    // them can be compared. It must be set before the first frame, as Update uses it unchecked.
    Journal* journal = nullptr;
    void Update() override { journal->push_back("ordinary.Update"); }
};

// A scene as the game builds it: Bootstrap, installers, states with systems.
struct Game : ::testing::Test {
    // Declared before the engine so that it is destroyed after it: the Bootstrap in the scene
    // refers to this object.
    GameConfig gameConfig; // the asset library's part
    platform::Engine engine;
    Journal journal;
    // Both pointers refer to components that the scene owns. They are left dangling once the scene
    // is replaced, as happens in the restart test.
    Bootstrap* bootstrap = nullptr;
    GameStateInstaller* states = nullptr;

    // Leaves the load open on purpose. Components added before EndLoad do not wake yet, so a test
    // can still fill in fields, add states or remove an installer before Launch.
    void SetUp() override {
        engine.scene().BeginLoad();
        auto& root = engine.scene().CreateObject("Bootstrap");
        bootstrap = &root.AddComponent<Bootstrap>();
        bootstrap->config = platform::AssetRef<GameConfig>(&gameConfig);
        states = &root.AddComponent<GameStateInstaller>();
        // Start-up gets its PlayerData through this installer; a test below removes it and expects
        // the start-up to stop.
        root.AddComponent<TestPlayerInstaller>();
        root.AddComponent<InjectionsInstaller>();
    }
    // Wakes everything; the first frame runs Bootstrap's start-up.
    void Launch(std::vector<GameStateID> order) {
        // With useArray set, the states in the list are entered one after another and the last one
        // stays current. Tests that leave it off give a single firstGameState instead.
        states->useArray = true;
        states->gameStatesOrder = std::move(order);
        engine.scene().EndLoad();
        engine.RunFrame(1.f / 30.f);
    }
    // Gives each system a child object of its own, because a state takes just the first system of
    // an object. The tag names the object and prefixes the system's journal entries, as in
    // "m.OnInit".
    template <class T> T& SystemUnder(GameStateComponent& state, std::string tag) {
        auto& o = engine.scene().CreateObject(tag, &state.transform());
        return AddSystem<T>(o, journal, tag);
    }
    // The moment of the call matters: before Launch the start-up's own events are recorded too,
    // after it just what follows. The entries share the journal with the systems' callbacks, so
    // their relative order can be checked.
    void WatchEvents() {
        bootstrap->GamePreStartEvent.Subscribe([this] { journal.push_back("GamePreStart"); });
        bootstrap->GameStartEvent.Subscribe([this] { journal.push_back("GameStart"); });
        bootstrap->StateEnterEvent.Subscribe(
            [this](GameStateID id) { journal.push_back("enter " + std::string(ToString(id))); });
        bootstrap->StateExitEvent.Subscribe(
            [this](GameStateID id) { journal.push_back("exit " + std::string(ToString(id))); });
        bootstrap->GameEndEvent.Subscribe([this] { journal.push_back("GameEnd"); });
        bootstrap->SaveEvent.Subscribe([this] { journal.push_back("Save"); });
    }
};

TEST_F(Game, StartUpRunsInstallersThenStartsThenEntersTheLaunchStatesInOrder) {
    auto& menu = AddStateObject(engine.scene(), GameStateID::Menu, "Menu");
    auto& game = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    SystemUnder<AllCallbacks>(menu, "m");
    SystemUnder<OtherCallbacks>(game, "g");
    // Installers of equal order keep scene order; the game's run by ascending order.
    auto& late = engine.scene().CreateObject("late").AddComponent<NotingInstaller>();
    // `late` is created before `early` but has order 5 against 0, so running in scene order would
    // give a different journal. `late2` shares order 5 and has to follow `late`.
    late.journal = &journal, late.tag = "installer 5a", late.order = 5;
    auto& late2 = engine.scene().CreateObject("late2").AddComponent<NotingInstaller>();
    late2.journal = &journal, late2.tag = "installer 5b", late2.order = 5;
    auto& early = engine.scene().CreateObject("early").AddComponent<NotingInstaller>();
    early.journal = &journal, early.tag = "installer 0", early.order = 0;
    WatchEvents();
    Launch({GameStateID::Menu, GameStateID::Game});

    // OnGameStart reaches the systems of both states before any state is entered, while OnInit
    // waits for the system's own state. On entering, the systems are called before the event; on
    // leaving, the event comes first. Menu is entered and left again on the way to Game.
    EXPECT_THAT(journal, ElementsAre("installer 0", "installer 5a", "installer 5b", "GamePreStart",
                                     "GameStart", "m.OnGameStart", "g.OnGameStart", "m.OnInit",
                                     "m.OnStateEnter", "enter Menu", "exit Menu", "m.OnStateExit",
                                     "g.OnInit", "g.OnStateEnter", "enter Game"));
    EXPECT_TRUE(bootstrap->startupCompleted());
    // Game is the last of the launch list and so the current state; Menu, passed through on the
    // way, is remembered as the one before it.
    EXPECT_EQ(bootstrap->GetCurrentGamestateID(), GameStateID::Game);
    EXPECT_EQ(bootstrap->GetLastGamestateID(), GameStateID::Menu);
    EXPECT_EQ(engine.targetFrameRate, 60);
    EXPECT_EQ(engine.vSyncCount, 0);
    EXPECT_NE(bootstrap->PlayerData(), nullptr);
    EXPECT_NE(bootstrap->GameData(), nullptr);
    EXPECT_EQ(Bootstrap::Instance(engine), bootstrap);
}

TEST_F(Game, ChangingToTheCurrentStateRunsTheWholeChangeAgainWithoutInit) {
    auto& game = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    SystemUnder<AllCallbacks>(game, "g");
    Launch({GameStateID::Game});
    WatchEvents();
    // Drops what the start-up wrote, including the one OnInit of this system, so a second OnInit
    // would show up below.
    journal.clear();
    ASSERT_TRUE(bootstrap->ChangeGameState(GameStateID::Game));
    EXPECT_THAT(journal, ElementsAre("exit Game", "g.OnStateExit", "g.OnStateEnter", "enter Game"));
    // The state has replaced itself, so the previous state and the current one are the same.
    EXPECT_EQ(bootstrap->GetLastGamestateID(), GameStateID::Game);
}

TEST_F(Game, NoPerFrameCallbackReachesASystemInTheStartUpFrame) {
    auto& game = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    SystemUnder<AllCallbacks>(game, "s");
    auto& ordinary = engine.scene().CreateObject("ordinary").AddComponent<Ordinary>();
    ordinary.journal = &journal;
    // Enough frame time for a physics step in the start-up frame.
    states->useArray = false;
    // Sets the scene up by hand instead of calling Launch, since the test needs a longer first
    // frame than Launch runs. It also takes the path where a single first state is given.
    states->firstGameState = GameStateID::Game;
    engine.scene().EndLoad();
    engine.RunFrame(0.05f);
    // The ordinary component gets its Update in this frame, but the system gets no fixed, normal
    // or late update, although the frame is long enough for a physics step.
    EXPECT_THAT(journal,
                ElementsAre("s.OnGameStart", "s.OnInit", "s.OnStateEnter", "ordinary.Update"));
    journal.clear();
    engine.RunFrame(0.02f);
    // Physics step first, then the ordinary frame callbacks before the systems'
    // (Bootstrap runs at order 500).
    EXPECT_THAT(journal,
                ElementsAre("s.OnFixedUpdate", "ordinary.Update", "s.OnUpdate", "s.OnLateUpdate"));
}

TEST_F(Game, InjectionReachesEverySystemBeforeItsFirstCallback) {
    auto& game = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    // This class overrides no callback, so nothing would ever be written to the journal for it; it
    // must be injected all the same.
    auto& inState = SystemUnder<NoOverrides>(game, "inState");
    // A system outside any state is still registered and injected.
    auto& loose = AddSystem<UpdateOnly>(engine.scene().CreateObject("loose"), journal, "loose");
    // A system that looks at its fields at its first callback.
    struct Checker : GameSystemOf<Checker, RecordingSystem> {
        bool sawEverything = false;
        void OnGameStart() override {
            sawEverything = injectedPlayer() && injectedConfig() && injectedGame();
        }
    };
    auto& checker = SystemUnder<Checker>(game, "checker");
    Launch({GameStateID::Game});

    EXPECT_TRUE(checker.sawEverything);
    // Compares addresses, not contents: the systems must share the very object Bootstrap holds, or
    // a change made by one would not be seen by the others.
    EXPECT_EQ(inState.injectedPlayer(), bootstrap->PlayerData());
    EXPECT_EQ(inState.injectedGame(), bootstrap->GameData());
    EXPECT_EQ(inState.injectedConfig(), bootstrap->config.get());
    EXPECT_EQ(loose.injectedPlayer(), bootstrap->PlayerData());
    EXPECT_EQ(bootstrap->GetSystem<UpdateOnly>(), &loose);
}

TEST_F(Game, ASystemOnAnInactiveObjectIsNotRegisteredInjectedOrCalled) {
    auto& game = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    auto& off = SystemUnder<AllCallbacks>(game, "off");
    // Switched off while the load is still open, so the object is already inactive when start-up
    // collects the systems.
    off.object().SetActive(false);
    // Active itself but below an inactive object: not part of the state either.
    auto& below = AddSystem<OtherCallbacks>(engine.scene().CreateObject("below", &off.transform()),
                                            journal, "below");
    Launch({GameStateID::Game});
    engine.RunFrame(1.f / 30.f);
    // Covers the start-up frame and one ordinary frame, so neither the start callbacks nor the
    // per-frame ones reached the two systems.
    EXPECT_THAT(journal, ::testing::IsEmpty());
    EXPECT_EQ(off.injectedPlayer(), nullptr);
    EXPECT_EQ(below.injectedPlayer(), nullptr);
    EXPECT_EQ(bootstrap->GetSystem<AllCallbacks>(), nullptr);
    // A state left without any usable system is not an error, and the start-up runs to its end.
    EXPECT_TRUE(bootstrap->startupCompleted());
}

// A switched-off system is left out of its state as it is left out of the
// registry: it would otherwise be called with nothing injected. On an object
// whose first system is switched off, the next one stands for the object.
TEST_F(Game, ADisabledSystemIsNotRegisteredInjectedOrCalled) {
    auto& game = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    auto& off = SystemUnder<AllCallbacks>(game, "off");
    off.SetEnabled(false);
    // Added to the same object after the disabled system, so it can belong to the state only if
    // the disabled one is skipped when the object's first system is chosen.
    auto& next = AddSystem<UpdateOnly>(off.object(), journal, "next");
    Launch({GameStateID::Game});
    engine.RunFrame(1.f / 30.f);
    // Launch contributes nothing, because no update reaches a system in the start-up frame; the
    // single entry comes from the extra frame.
    EXPECT_THAT(journal, ElementsAre("next.OnUpdate"));
    EXPECT_EQ(off.injectedPlayer(), nullptr);
    EXPECT_EQ(bootstrap->GetSystem<AllCallbacks>(), nullptr);
    EXPECT_EQ(next.injectedPlayer(), bootstrap->PlayerData());
    EXPECT_THAT(game.systemNames, ElementsAre("UpdateOnly"));
}

TEST_F(Game, GetSystemLooksUpTheExactClassOnly) {
    // Placed outside any state, as registration does not depend on belonging to one. The empty
    // Game state below is there so that Launch has something to enter.
    AddSystem<InheritsUpdate>(engine.scene().CreateObject("sub"), journal, "sub");
    AddStateObject(engine.scene(), GameStateID::Game, "Game");
    Launch({GameStateID::Game});
    EXPECT_NE(bootstrap->GetSystem<InheritsUpdate>(), nullptr);
    EXPECT_EQ(bootstrap->GetSystem<MidUpdater>(), nullptr);
}

TEST_F(Game, JoinedStatesRunInOrderAndJoiningIsNotTransitive) {
    auto& a = AddStateObject(engine.scene(), GameStateID::Menu, "A");
    auto& b = AddStateObject(engine.scene(), GameStateID::Game, "B");
    auto& c = AddStateObject(engine.scene(), GameStateID::Pause, "C");
    a.useAdditionalStates = true;
    // Menu puts Game's systems before its own, and Game in turn asks for Pause at its end.
    // Entering Menu should therefore run b and then a, and leave c out, because the joins of a
    // joined state are not followed.
    a.additionalStatesInTheBegining = {GameStateID::Game};
    b.useAdditionalStates = true;
    b.additionalStatesInTheEnd = {GameStateID::Pause};
    c.useAdditionalStates = true; // both arrays empty: a plain state
    SystemUnder<AllCallbacks>(a, "a");
    SystemUnder<OtherCallbacks>(b, "b");
    SystemUnder<ThirdCallbacks>(c, "c");
    Launch({GameStateID::Menu});
    journal.clear();
    engine.RunFrame(1.f / 60.f);
    // The callbacks go phase by phase: a phase runs through all the systems, b before a, before
    // the next phase begins. There is no entry from c.
    EXPECT_THAT(journal, ElementsAre("b.OnFixedUpdate", "a.OnFixedUpdate", "b.OnUpdate",
                                     "a.OnUpdate", "b.OnLateUpdate", "a.OnLateUpdate"));
    // The list names the state's own systems; the one joined from Game does not appear in it.
    EXPECT_THAT(a.systemNames, ElementsAre("AllCallbacks"));
}

TEST_F(Game, AnObjectWithTwoSystemsContributesOnlyTheFirst) {
    auto& game = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    auto& o = engine.scene().CreateObject("two", &game.transform());
    // The order of adding decides which system counts as the object's first, so swapping these two
    // lines would change the result.
    AddSystem<UpdateOnly>(o, journal, "first");
    AddSystem<AllCallbacks>(o, journal, "second");
    Launch({GameStateID::Game});
    EXPECT_THAT(game.systemNames, ElementsAre("UpdateOnly"));
    // The second is still a registered system of the scene.
    EXPECT_NE(bootstrap->GetSystem<AllCallbacks>(), nullptr);
}

TEST_F(Game, GameRestartEndsTheGameSavesThenLoadsTheScene) {
    auto& game = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    SystemUnder<AllCallbacks>(game, "s");
    // Starts at a value that the restart does not ask for, so the check for 1 below also proves
    // that the builder was called.
    int loaded = -1;
    engine.SetSceneBuilder(
        [&loaded](platform::Engine& e, int index) {
            loaded = index;
            e.scene().CreateObject("reloaded");
            return true;
        },
        2);
    WatchEvents();
    Launch({GameStateID::Game});
    journal.clear();

    // Outside a frame the engine loads at once; inside one, after the frame.
    bootstrap->GameRestart(1);
    // The event comes first, then the systems' OnGameEnd, and the save last, so whatever a system
    // changes in OnGameEnd is already in place when saving starts. The state is not exited: there
    // is no OnStateExit.
    EXPECT_THAT(journal, ElementsAre("GameEnd", "s.OnGameEnd", "Save"));
    EXPECT_EQ(loaded, 1);
    // The instance went with its scene.
    EXPECT_EQ(Bootstrap::Instance(engine), nullptr);
}

TEST_F(Game, SaveGameRaisesOnlySaveEvent) {
    AddStateObject(engine.scene(), GameStateID::Game, "Game");
    Launch({GameStateID::Game});
    bootstrap->SaveGame(); // no subscriber: nothing happens
    WatchEvents();
    bootstrap->SaveGame();
    // One entry for two calls: a subscriber hears the saves made after it subscribed, and the
    // earlier one is not repeated to it.
    EXPECT_THAT(journal, ElementsAre("Save"));
}

// --- Scenes set up wrongly stop the start-up with an error naming the fault.

TEST_F(Game, TwoSystemsOfOneClassStopTheStartUp) {
    auto& game = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    // Systems are looked up by their exact class, so two active ones of the same class would leave
    // GetSystem without a single answer.
    SystemUnder<AllCallbacks>(game, "one");
    SystemUnder<AllCallbacks>(game, "two");
    // Created before Launch, since the error is logged during the start-up frame.
    platform::LogCapture log(engine.log());
    Launch({GameStateID::Game});
    EXPECT_TRUE(log.ContainsError("two active systems of class AllCallbacks"));
    // Even OnGameStart was not called: the duplicate is found before any system is told that the
    // game has started.
    EXPECT_THAT(journal, ::testing::IsEmpty());
    EXPECT_FALSE(bootstrap->startupCompleted());
    engine.RunFrame(1.f / 60.f); // ticking without a state must not fail
}

TEST_F(Game, NoPlayerDataInstallerStopsTheStartUp) {
    // The load is still open, so the installer is gone before it could wake or take part in the
    // start-up. The other installers from SetUp stay.
    engine.scene().DestroyImmediate(*bootstrap->object().GetComponent<TestPlayerInstaller>());
    auto& game = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    SystemUnder<AllCallbacks>(game, "s");
    platform::LogCapture log(engine.log());
    Launch({GameStateID::Game});
    EXPECT_TRUE(log.ContainsError("no PlayerData"));
    EXPECT_THAT(journal, ::testing::IsEmpty());
}

TEST_F(Game, AnUnregisteredLaunchStateStopsTheStartUp) {
    auto& game = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    SystemUnder<AllCallbacks>(game, "s");
    platform::LogCapture log(engine.log());
    // Game is entered first, then the missing Pause stops the sequence, so the second Game is not
    // reached. That is why OnStateEnter is counted exactly once below, where a start-up that
    // skipped Pause would give two.
    Launch({GameStateID::Game, GameStateID::Pause, GameStateID::Game});
    EXPECT_TRUE(log.ContainsError("state Pause is not registered"));
    EXPECT_FALSE(bootstrap->startupCompleted());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "s.OnStateEnter"), 1);
}

TEST_F(Game, TwoStateComponentsWithOneIdOrAJoinOfAMissingStateStopTheStartUp) {
    for (int variant = 0; variant < 2; ++variant) {
        // Each variant needs a scene of its own, so the fixture's engine stays unused here and
        // just its gameConfig is shared.
        platform::Engine e;
        e.scene().BeginLoad();
        auto& root = e.scene().CreateObject("Bootstrap");
        auto& b = root.AddComponent<Bootstrap>();
        b.config = platform::AssetRef<GameConfig>(&gameConfig);
        root.AddComponent<GameStateInstaller>().firstGameState = GameStateID::Game;
        root.AddComponent<TestPlayerInstaller>();
        auto& s = AddStateObject(e.scene(), GameStateID::Game, "Game");
        // Variant 0 registers Game twice. Variant 1 has one Game state that joins HelperUpgrade,
        // for which the scene has no state component.
        if (variant == 0) {
            AddStateObject(e.scene(), GameStateID::Game, "Game again");
        } else {
            s.useAdditionalStates = true;
            s.additionalStatesInTheEnd = {GameStateID::HelperUpgrade};
        }
        platform::LogCapture log(e.log());
        e.scene().EndLoad();
        e.RunFrame(1.f / 60.f);
        EXPECT_TRUE(log.ContainsError(variant == 0 ? "two state components with id Game"
                                                   : "joins state HelperUpgrade"));
        EXPECT_FALSE(b.startupCompleted());
    }
}

// --- One Bootstrap per scene.

TEST(BootstrapSingleton, TheFirstToWakeRemovesTheOthersAndALaterOneReplacesIt) {
    platform::Engine engine;
    platform::LogCapture log(engine.log());
    engine.scene().BeginLoad();
    // Both components are added during the load and wake when it ends, in scene order. The first
    // becomes the instance, and the second finds it there and is removed.
    auto& first = engine.scene().CreateObject("First").AddComponent<Bootstrap>();
    engine.scene().CreateObject("Second").AddComponent<Bootstrap>();
    engine.scene().EndLoad();
    EXPECT_EQ(Bootstrap::Instance(engine), &first);
    // The whole object goes, not just its Bootstrap component.
    EXPECT_EQ(engine.scene().Find("Second"), nullptr);
    EXPECT_TRUE(log.ContainsError(
        "Found duplicate Singleton in scene hierarchy. Type of: Bootstrap and GO name: Second!"));

    // One that wakes later survives; the earlier one's object goes.
    auto& later = engine.scene().CreateObject("Later").AddComponent<Bootstrap>();
    // Added after the load ended, this one woke at once, without a frame being run. Here the rule
    // is the reverse of the one during the load: the newcomer stays and the established instance
    // goes.
    EXPECT_EQ(Bootstrap::Instance(engine), &later);
    EXPECT_EQ(engine.scene().Find("First"), nullptr);
    // The message names the object that was removed, now "First". The reference `first` no longer
    // refers to a living component after this.
    EXPECT_TRUE(log.ContainsError("GO name: First!"));
}

} // namespace
