// The game's sounds and rumbles: which moment plays which cue, and how the
// settings switches rule them.

#include "game/feedback/GameFeedback.h"

#include "game/character/CharacterAttackController.h"
#include "game/character/CharacterControllerSystem.h"
#include "game/character/ICar.h"
#include "game/economy/BuyZoneController.h"
#include "game/quests/HoldResourceQuest.h"
#include "game/quests/QuestStateMachine.h"
#include "game/resources/ResourceController.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/Haptics.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"
#include "snippets/settings/SettingsSwitches.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace game;
using Corvane::AttackType;
using Corvane::ResourceType;
using platform::Effect;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A controller that records its rumbles; `attached` off is no controller that
// can rumble.
struct FakePad : platform::RumbleDevice {
    bool attached = true;
    std::vector<float> strengths; // every call, stops (0) included
    bool Rumble(float strength, float) override {
        // Refusing without recording lets a test tell a rumble that was not made from a stop,
        // which is recorded as 0.
        if (!attached) return false;
        strengths.push_back(strength);
        return true;
    }
};

// The least that satisfies ICar: the entered event needs a car to pass, and its handler never
// looks at it.
struct TestCar : ICar {
    void SetActiveClass(bool) override {}
    void StateTick() override {}
    platform::Transform& CharacterSitPosition() override { return transform(); }
    platform::Transform& CameraCenter() override { return transform(); }
    platform::Transform& LeavePosition() override { return transform(); }
};

FeedbackCue Cue(Effect effect, float rumble = 0.f) {
    return {effect, 0.8f, rumble, rumble > 0.f ? 0.1f : 0.f};
}

// Every source of the scene as a bare component, raised by hand: the sources'
// own tests show when they raise their events.
struct FeedbackWorld : ::testing::Test {
    // Members are built in the order written, and the order matters: the store needs the engine's
    // log and this directory, and the switches need the store. Destruction runs in reverse, so the
    // directory outlasts the engine that uses it.
    platform::test::TempDirectory dir;
    platform::Engine engine;
    platform::PreferenceStore& store{engine.AddService<platform::PreferenceStore>(
        engine.log(), platform::PreferenceStoreSettings{dir.path()})};
    Snippets::Settings::SettingsSwitches& switches{
        engine.AddService<Snippets::Settings::SettingsSwitches>(store)};
    // No output device is opened, so the tests need no sound hardware; the service still counts
    // what it is asked to play.
    platform::AudioService& audio{engine.AddService<platform::AudioService>(
        engine.log(), platform::AudioSettings{.openDevice = false})};
    FakePad* pad = nullptr;
    platform::Haptics* haptics = nullptr;
    FeedbackConfiguration config;
    MoneyResourceQuest quest;

    CharacterAttackController* player = nullptr;
    CharacterAttackController* helper = nullptr;
    BuyZoneController* zone = nullptr;
    ResourceController* counters = nullptr;
    QuestStateMachine* quests = nullptr;
    CharacterControllerSystem* character = nullptr;
    TestCar* car = nullptr;
    GameFeedback* feedback = nullptr;

    void SetUp() override {
        auto device = std::make_unique<FakePad>();
        // The raw pointer is taken before the device is moved into the haptics service, so the
        // tests can go on reading and detaching the pad.
        pad = device.get();
        haptics = &engine.AddService<platform::Haptics>(std::move(device));
        config.WoodStrike = Cue(Effect::chop, 0.3f);
        config.StoneStrike = Cue(Effect::stoneStrike, 0.4f);
        config.WheatStrike = Cue(Effect::reap, 0.2f);
        config.PieceArrived = Cue(Effect::pieceArrived);
        config.Coins = Cue(Effect::coins);
        config.Purchase = Cue(Effect::purchase, 0.6f);
        config.QuestDone = Cue(Effect::questDone, 0.8f);
        config.CarEntered = Cue(Effect::car);

        platform::Scene& s = engine.scene();
        player = &s.CreateObject("Player").AddComponent<CharacterAttackController>();
        auto& helperObject = s.CreateObject("Helper");
        helper = &helperObject.AddComponent<CharacterAttackController>();
        // The flag has to be set before the first frame, because the feedback filters its
        // attackers once, at start.
        helper->isEnemy = true;
        helperObject.SetActive(false); // found all the same
        zone = &s.CreateObject("Zone").AddComponent<BuyZoneController>();
        counters = &s.CreateObject("Counters").AddComponent<ResourceController>();
        quests = &s.CreateObject("Quests").AddComponent<QuestStateMachine>();
        character = &s.CreateObject("Character").AddComponent<CharacterControllerSystem>();
        car = &s.CreateObject("Car").AddComponent<TestCar>();
        feedback = &s.CreateObject("Feedback").AddComponent<GameFeedback>();
        feedback->configuration = platform::AssetRef<FeedbackConfiguration>(&config);
        // Everything the feedback listens to must exist by now: this frame runs its Start(), which
        // searches the scene a single time.
        engine.RunFrame(kFrame); // starts
    }

    // Counts since the engine began, not sounds playing now; audio.Playing() gives those.
    std::uint64_t Played(Effect e) const { return audio.played()[platform::Index(e)]; }
    std::uint64_t Rumbled(Effect e) const { return haptics->made()[platform::Index(e)]; }
    // The sum over all effects shows up a wrong extra sound that the count of one effect would
    // miss.
    std::uint64_t PlayedInAll() const {
        std::uint64_t n = 0;
        for (auto c : audio.played())
            n += c;
        return n;
    }
    std::uint64_t RumbledInAll() const {
        std::uint64_t n = 0;
        for (auto c : haptics->made())
            n += c;
        return n;
    }
};

// One row of the table: how to raise the event in a given world, the effect expected, and whether
// a rumble goes with it. The rumbles column must agree with the strengths given in SetUp().
struct Moment {
    const char* name;
    std::function<void(FeedbackWorld&)> happen;
    Effect effect;
    bool rumbles;
};

const Moment kMoments[] = {
    {"a tree struck", [](FeedbackWorld& w) { w.player->OnStrike.Invoke(AttackType::Wood); },
     Effect::chop, true},
    {"a stone struck", [](FeedbackWorld& w) { w.player->OnStrike.Invoke(AttackType::Stone); },
     Effect::stoneStrike, true},
    {"wheat struck", [](FeedbackWorld& w) { w.player->OnStrike.Invoke(AttackType::Wheat); },
     Effect::reap, true},
    {"a piece arrived",
     [](FeedbackWorld& w) { w.counters->OnResourceAdded.Invoke(ResourceType::Stone, 1); },
     Effect::pieceArrived, false},
    {"money credited",
     [](FeedbackWorld& w) { w.counters->OnResourceAdded.Invoke(ResourceType::Money, 5); },
     Effect::coins, false},
    {"a zone bought", [](FeedbackWorld& w) { w.zone->Purchased.Invoke(*w.zone); }, Effect::purchase,
     true},
    {"a quest done", [](FeedbackWorld& w) { w.quests->OnQuestCompleted.Invoke(w.quest); },
     Effect::questDone, true},
    {"a car entered", [](FeedbackWorld& w) { w.character->OnCarEntered.Invoke(*w.car); },
     Effect::car, false},
};

TEST_F(FeedbackWorld, EachMomentPlaysItsOwnEffectAndStrikesPurchasesAndQuestsRumble) {
    for (const Moment& m : kMoments) {
        SCOPED_TRACE(m.name);
        // All the moments run in one world, so each is measured against the counts just before it
        // instead of against zero.
        const std::uint64_t all = PlayedInAll(), rumbles = RumbledInAll();
        const std::uint64_t mine = Played(m.effect), myRumbles = Rumbled(m.effect);
        m.happen(*this);
        EXPECT_EQ(Played(m.effect), mine + 1);
        EXPECT_EQ(PlayedInAll(), all + 1) << "one effect, no other";
        EXPECT_EQ(Rumbled(m.effect), myRumbles + (m.rumbles ? 1 : 0));
        EXPECT_EQ(RumbledInAll(), rumbles + (m.rumbles ? 1 : 0));
    }
    // The tree strike comes first in the table, so the first recorded strength must be
    // WoodStrike's 0.3.
    EXPECT_FLOAT_EQ(pad->strengths.front(), 0.3f) << "the cue's strength";
}

TEST_F(FeedbackWorld, HelpersSwingsAreSilent) {
    // Both properties of the helper matter here: it is inactive yet still found by the search, so
    // only the isEnemy filter keeps it silent.
    helper->OnStrike.Invoke(AttackType::Wood);
    EXPECT_EQ(PlayedInAll(), 0u);
    EXPECT_EQ(RumbledInAll(), 0u);
}

TEST_F(FeedbackWorld, SoundOffPlaysNothingAndSilencesWhatPlaysSoundOnPlaysAgain) {
    quests->OnQuestCompleted.Invoke(quest);
    // Something must be playing first, or the silence after the switch would prove nothing.
    ASSERT_EQ(audio.Playing(), 1u);

    switches.SoundChanged(false);
    EXPECT_EQ(audio.Playing(), 0u) << "the fanfare stops at once";
    // Taken after the switch, so it holds the fanfare already counted, and any sound made while
    // off would raise it.
    const std::uint64_t before = PlayedInAll();
    for (const Moment& m : kMoments)
        m.happen(*this);
    EXPECT_EQ(PlayedInAll(), before);
    EXPECT_EQ(audio.Playing(), 0u);
    // The fanfare at the top made one rumble already; more than one shows that the moments raised
    // while sound was off still rumbled.
    EXPECT_GT(RumbledInAll(), 1u) << "haptics follow their own switch";

    switches.SoundChanged(true);
    player->OnStrike.Invoke(AttackType::Wood);
    EXPECT_EQ(PlayedInAll(), before + 1);
    EXPECT_EQ(audio.Playing(), 1u);
}

TEST_F(FeedbackWorld, HapticsOffRumblesNothingAndStopsARumbleHapticsOnRumblesAgain) {
    zone->Purchased.Invoke(*zone);
    // The purchase cue's strength, and so far the only call the pad has had.
    ASSERT_EQ(pad->strengths, std::vector<float>{0.6f});

    switches.HapticChanged(false);
    // Stopping reaches the pad as a call of strength 0, which is why a second entry appears.
    EXPECT_EQ(pad->strengths, (std::vector<float>{0.6f, 0.f})) << "the running rumble stops";
    const std::uint64_t sounds = PlayedInAll();
    for (const Moment& m : kMoments)
        m.happen(*this);
    // The one rumble is the purchase made before the switch. The pad still holds two entries, that
    // rumble and its stop, so none of the moments reached it.
    EXPECT_EQ(RumbledInAll(), 1u);
    EXPECT_EQ(pad->strengths.size(), 2u);
    EXPECT_EQ(PlayedInAll(), sounds + std::size(kMoments)) << "sound follows its own switch";

    switches.HapticChanged(true);
    // The quest cue was also raised in the loop above, so a count of exactly 1 shows both that it
    // was dropped then and that it is made now.
    quests->OnQuestCompleted.Invoke(quest);
    EXPECT_EQ(Rumbled(Effect::questDone), 1u);
}

TEST_F(FeedbackWorld, WithoutARumbleCapableControllerNothingRumbles) {
    // A detached pad answers false, and the service counts only rumbles that were made. Sound does
    // not depend on the pad, so every moment is still heard.
    pad->attached = false;
    for (const Moment& m : kMoments)
        m.happen(*this);
    EXPECT_EQ(RumbledInAll(), 0u);
    EXPECT_EQ(PlayedInAll(), std::size(kMoments));
}

TEST_F(FeedbackWorld, SwitchesStoredOffAtStartAreHonouredFromTheFirstMoment) {
    // A run that starts with both switches stored off.
    ASSERT_TRUE(store.SetInt("game.sound.state", 0).ok);
    ASSERT_TRUE(store.SetInt("game.haptic.state", 0).ok);
    // A second engine over the same directory stands for the next run: its store reads what the
    // first one saved, and its switches are off before the feedback starts.
    platform::Engine other;
    auto& otherStore = other.AddService<platform::PreferenceStore>(
        other.log(), platform::PreferenceStoreSettings{dir.path()});
    other.AddService<Snippets::Settings::SettingsSwitches>(otherStore);
    auto& otherAudio = other.AddService<platform::AudioService>(
        other.log(), platform::AudioSettings{.openDevice = false});
    auto device = std::make_unique<FakePad>();
    // The reference is taken before the move, as the device itself belongs to the haptics service
    // afterwards.
    FakePad& otherPad = *device;
    other.AddService<platform::Haptics>(std::move(device));
    auto& attacker = other.scene().CreateObject("Player").AddComponent<CharacterAttackController>();
    // The configuration is assigned before the frame that starts the component; without it the
    // feedback would not listen at all, and the silence below would prove nothing about the
    // switches.
    other.scene().CreateObject("Feedback").AddComponent<GameFeedback>().configuration =
        platform::AssetRef<FeedbackConfiguration>(&config);
    other.RunFrame(kFrame);
    attacker.OnStrike.Invoke(AttackType::Stone);
    EXPECT_EQ(otherAudio.played()[platform::Index(Effect::stoneStrike)], 0u);
    EXPECT_TRUE(otherPad.strengths.empty());
}

TEST_F(FeedbackWorld, ARemovedFeedbackLeavesTheSourcesAndSwitchesAlone) {
    // The component goes at once, so its OnDestroy() has run before the moments are raised; a
    // subscription left behind would be called here on a destroyed object.
    engine.scene().DestroyImmediate(feedback->object());
    for (const Moment& m : kMoments)
        m.happen(*this);
    switches.SoundChanged(false);
    EXPECT_EQ(PlayedInAll(), 0u);
    EXPECT_EQ(RumbledInAll(), 0u);
    // Silence alone could have another cause, so the events themselves are asked. The feedback was
    // their only listener in this world.
    EXPECT_FALSE(switches.OnSoundStateChanged.HasSubscribers());
    EXPECT_FALSE(player->OnStrike.HasSubscribers());
}

TEST(Feedback, WithoutAConfigurationItSaysSoOnceAndStaysSilent) {
    platform::Engine engine;
    // Capturing has to begin before the frame, because the error is logged in Start().
    platform::LogCapture log(engine.log());
    auto& audio = engine.AddService<platform::AudioService>(
        engine.log(), platform::AudioSettings{.openDevice = false});
    auto& attacker =
        engine.scene().CreateObject("Player").AddComponent<CharacterAttackController>();
    // Neither switches nor haptics are added here, so Start() also has to cope with those services
    // being absent.
    engine.scene().CreateObject("Feedback").AddComponent<GameFeedback>();
    engine.RunFrame(kFrame);
    attacker.OnStrike.Invoke(AttackType::Wood);
    // One error from Start() and none from the strike: without a configuration nothing is
    // subscribed, so the event finds no listener.
    EXPECT_EQ(log.CountErrors(), 1u);
    EXPECT_TRUE(log.ContainsError("no configuration"));
    EXPECT_EQ(audio.played()[platform::Index(Effect::chop)], 0u);
}

} // namespace
