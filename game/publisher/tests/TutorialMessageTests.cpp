// The front that gameplay code sends event texts to: plain messages, and
// tutorial steps that are reported once per player record, across restarts.

#include "PublisherWorld.h"

#include "game/publisher/SDKEventManager.h"

#include "framework/Bootstrap.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/InjectionsInstaller.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/SaveExtension.h"

#include <gmock/gmock.h>

using namespace game;
using namespace game::testing;
using platform::test::TempDirectory;
using ::testing::ElementsAre;

namespace {

// One run of the game on a data directory: Bootstrap with the stored-record
// installer, the front, and the SDK stand-in.
struct GameRun {
    // Declared first, so it is built before the constructor body uses its scene. The two pointers
    // below refer to components of that scene and are valid only as long as it is.
    PublisherWorld world;
    Corvane::Bootstrap* bootstrap = nullptr;
    SDKEventManager* events = nullptr;

    GameRun(const std::filesystem::path& dir, Corvane::GameConfig& config) : world(dir) {
        platform::Scene& scene = world.engine.scene();
        scene.BeginLoad();
        auto& root = scene.CreateObject("Bootstrap");
        bootstrap = &root.AddComponent<Corvane::Bootstrap>();
        // The reference is made from the address of the caller's config, so the config must
        // outlive the run. Two runs in one test are given the same one.
        bootstrap->config = platform::AssetRef<Corvane::GameConfig>(&config);
        // Must match the id of the GameStateComponent created below, so that the first state has
        // its object in the scene.
        root.AddComponent<Corvane::GameStateInstaller>().firstGameState =
            Corvane::GameStateID::Game;
        root.AddComponent<Corvane::PlayerDataInstaller>();
        root.AddComponent<Corvane::InjectionsInstaller>();
        scene.CreateObject("Game").AddComponent<Corvane::GameStateComponent>().id =
            Corvane::GameStateID::Game;
        events = &scene.CreateObject("Events").AddComponent<SDKEventManager>();
        scene.EndLoad();
        // The game starts up in this frame; the tests use the player record right after
        // construction.
        world.engine.RunFrame(PublisherWorld::kFrame);
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        // CallsOf returns copies in a temporary vector, which the range for keeps alive until the
        // loop ends. Only calls still in memory are seen, which is enough for the few made here.
        for (const SdkCall& c : world.CallsOf("customEvent"))
            out.push_back(*c.name);
        return out;
    }
    // Parses the text in the preference store and does not ask Bootstrap, so it shows what a later
    // run would find. If the text cannot be read, the test is marked failed and goes on with a
    // blank record.
    Corvane::PlayerData Stored() const {
        std::string why;
        auto record = Corvane::SaveExtension::FromText<Corvane::PlayerData>(
            world.store.GetString(Corvane::PlayerDataInstaller::saveKey), why);
        EXPECT_TRUE(record) << why;
        return record.value_or(Corvane::PlayerData{});
    }
};

struct Front : ::testing::Test {
    // The directory belongs to the fixture and not to a run, so a second GameRun in the same test
    // finds what the first one stored.
    TempDirectory dir;
    Corvane::GameConfig config;
};

TEST_F(Front, AMessageIsLoggedAndSentByItsConvertedNameAlone) {
    GameRun run(dir.path(), config);
    // The capital W becomes _w after an underscore that is already there, hence the double
    // underscore in upgrade__wood_1. The log line keeps the text as it was passed.
    run.events->SendMessage("upgrade_Wood_1");
    run.events->SendMessage("tutorial_started ");
    // Send makes the same SDK call as SendMessage but writes no log line.
    run.events->Send("NoLogLine");
    EXPECT_THAT(run.EventNames(),
                ElementsAre("upgrade__wood_1", "tutorial_started ", "no_log_line"));
    for (const SdkCall& c : run.world.CallsOf("customEvent"))
        EXPECT_TRUE(c.data.is_null()) << *c.name;
    EXPECT_TRUE(run.world.log.Contains("Event + upgrade_Wood_1"));
    EXPECT_TRUE(run.world.log.Contains("Event + tutorial_started "));
    EXPECT_FALSE(run.world.log.Contains("Event + NoLogLine"));
    EXPECT_EQ(SDKEventManager::Instance(run.world.engine), run.events);
}

TEST_F(Front, ATutorialStepIsSentOnceAndItsIdIsStoredWithTheRecord) {
    GameRun run(dir.path(), config);
    run.events->SendTutorialMessage(1, "destroy_first_area");
    // The same id again: it must add neither an event nor a second entry in the record.
    run.events->SendTutorialMessage(1, "destroy_first_area");
    run.events->SendTutorialMessage(2, "buy_first_houses");
    EXPECT_THAT(run.EventNames(), ElementsAre("tutorial_step1_destroy_first_area",
                                              "tutorial_step2_buy_first_houses"));
    EXPECT_TRUE(run.world.log.Contains("Tutorial event + destroy_first_area"));
    EXPECT_THAT(run.bootstrap->PlayerData()->tutorialMessageSend, ElementsAre(1, 2));
    // The test never calls SaveGame, so sending a step must store the record itself.
    EXPECT_THAT(run.Stored().tutorialMessageSend, ElementsAre(1, 2)) << "saved as sent";
}

TEST_F(Front, AStepSentBeforeARestartIsNotSentAgainAfterIt) {
    {
        // The inner scope destroys the first run before the second is built, so the sent ids can
        // pass between them only through the directory.
        GameRun first(dir.path(), config);
        first.events->SendTutorialMessage(3, "take_resource");
    }
    GameRun second(dir.path(), config);
    second.events->SendTutorialMessage(3, "take_resource");
    // A new step still goes out, so the silence about step 3 does not come from a front that sends
    // nothing. Its id joins the stored list after 3 and does not replace it.
    second.events->SendTutorialMessage(4, "destroy_second_zone");
    EXPECT_THAT(second.EventNames(), ElementsAre("tutorial_step4_destroy_second_zone"));
    EXPECT_THAT(second.Stored().tutorialMessageSend, ElementsAre(3, 4));
}

TEST_F(Front, AStepTheRecordAlreadyListsIsNotSentEvenTheFirstTimeThisRun) {
    {
        GameRun first(dir.path(), config);
        // The id is put into the record without any event being sent, so only the record can be
        // what holds the step back in the second run.
        first.bootstrap->PlayerData()->tutorialMessageSend = {21};
        first.bootstrap->SaveGame();
    }
    GameRun second(dir.path(), config);
    second.events->SendTutorialMessage(21, "open_shop");
    EXPECT_TRUE(second.EventNames().empty());
    // The check of the record comes before the log line, so a skipped step leaves no trace in the
    // log either.
    EXPECT_FALSE(second.world.log.Contains("Tutorial event + open_shop"));
}

TEST(FrontWithoutRecord, WithoutAStartedGameTheStepIsSentEachTimeAndNothingIsStored) {
    TempDirectory dir;
    // There is no Bootstrap in this world and so no record to look the id up in: both calls send,
    // nothing is saved, and that counts as normal use and not as an error.
    PublisherWorld world(dir.path());
    auto& events = world.engine.scene().CreateObject("Events").AddComponent<SDKEventManager>();
    events.SendTutorialMessage(5, "buy_second_houses");
    events.SendTutorialMessage(5, "buy_second_houses");
    EXPECT_EQ(world.CallsOf("customEvent").size(), 2u);
    EXPECT_FALSE(world.store.HasKey(Corvane::PlayerDataInstaller::saveKey));
    EXPECT_EQ(world.log.CountErrors(), 0u);
}

} // namespace
