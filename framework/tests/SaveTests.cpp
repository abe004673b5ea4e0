/*
 * Checks how the player record is kept between runs: as CBOR, turned into Base64 text and stored
 * as one string in the preference store. The Base64 tests come first because the later ones build
 * stored records with it. The others either call SaveExtension directly on a store or start a
 * whole scene, where the installer loads the record and Bootstrap saves it. Runs share nothing but
 * the directory, so a value seen in a second run must have come from disk. A record that cannot be
 * read is copied to a backup key and replaced by a new one, and the start goes on.
 */
#include "SaveScene.h"

#include "framework/Base64.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/SaveExtension.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Corvane;
using namespace Corvane::Testing;
using platform::test::TempDirectory;

namespace {

// Each char is converted to an unsigned byte, so "\xff" becomes 255 even where char is signed.
std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Inputs of one, two and three bytes cover each padding length. For "f", the bits 01100110 split
// into 011001 (25, "Z") and 10 filled up to 100000 (32, "g"), then two "=" complete the group of
// four. The last case gives the values 63, 63, 56 and 62, which brings in both "/" and "+".
TEST(Base64Text, MatchesTheStandardVectorsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe>", "//4+"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
}

// Each text breaks one rule: a group cut short, a single symbol that carries only six bits, a
// character outside the alphabet, padding before the end, a space, a trailing newline, and padding
// in front. Decoding gives no value at all, not the part that could be read.
TEST(Base64Text, RefusesTextThatIsNotCanonical) {
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm 9", "Zm9v\n", "=Zm9"})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

// One buffer is used throughout, with results that shrink to nothing and then grow again, so
// leftovers from a longer text would show up.
TEST(Base64Text, EncodingIntoAUsedBufferReplacesWhatItHeld) {
    std::string text = "a longer text left from an earlier record";
    for (const auto& [plain, encoded] : {std::pair{"foobar", "Zm9vYmFy"},
                                         {"fooba", "Zm9vYmE="},
                                         {"f", "Zg=="},
                                         {"", ""},
                                         {"foob", "Zm9vYg=="}}) {
        Base64::EncodeInto(Bytes(plain), text);
        EXPECT_EQ(text, encoded);
    }
}

// A game scene with the real player-data installer and a store in a temp dir.
struct Saving : ::testing::Test {
    TempDirectory dir;
    // The scene keeps a reference to this asset, so it belongs to the fixture and outlives each
    // Run made in a test body.
    GameConfig gameConfig;

    using Run = SaveScene;

    // Leaves `text` under "saveKey" in the store of `dir`, as an earlier run would.
    static void StoreBeforeTheStart(const std::filesystem::path& dir, const std::string& text) {
        // The engine and store are local, so they are gone before the test starts its own run on
        // the same directory. The function returns void because ASSERT_TRUE needs that; a failure
        // leaves this function only, not the calling test.
        platform::Engine engine;
        platform::PreferenceStore store(engine.log(), platform::PreferenceStoreSettings{dir});
        ASSERT_TRUE(store.SetString("saveKey", text));
    }
};

TEST_F(Saving, AFirstStartUsesANewRecordAndWritesNothing) {
    Run run(dir.path(), gameConfig);
    ASSERT_TRUE(run.bootstrap->startupCompleted());
    PlayerData& p = run.player();
    EXPECT_EQ(p.level, 1);
    EXPECT_FALSE(p.isFirstLaunch);
    EXPECT_FALSE(p.isTutorialFinish);
    EXPECT_EQ(p.WeaponLevel, 0);
    EXPECT_TRUE(p.tutorialMessageSend.empty());
    EXPECT_TRUE(p.destoyedResource.empty());
    ASSERT_TRUE(p.BuyPlayerSaveId.has_value());
    EXPECT_TRUE(p.BuyPlayerSaveId->empty());
    // These two stay absent, which is different from empty, until the Ensure calls below fill
    // them.
    EXPECT_FALSE(p.ResourceConfigurations.has_value());
    EXPECT_FALSE(p.HelperUpgradeLevels.has_value());
    EXPECT_FALSE(run.store->HasKey("saveKey"));

    // What the owning systems create at their OnInit.
    p.EnsureResourceCounters();
    p.EnsureHelperUpgradeLevels();
    const std::vector<ResourceConfiguration> zeros = {{ResourceType::Wood, 0},
                                                      {ResourceType::Money, 0},
                                                      {ResourceType::Stone, 0},
                                                      {ResourceType::Wheat, 0}};
    EXPECT_EQ(p.ResourceConfigurations, zeros);
    EXPECT_EQ(p.HelperUpgradeLevels->size(), 3u);
}

TEST_F(Saving, ARecordSavedInOneRunLoadsWithEqualFieldsInTheNext) {
    PlayerData saved;
    {
        // The inner scope destroys the first run before the next one opens the same directory.
        // Only the copy in `saved` is carried over for comparison.
        Run run(dir.path(), gameConfig);
        PlayerData& p = run.player();
        p.isFirstLaunch = true;
        p.level = 4;
        p.tutorialMessageSend = {1, 2, 7};
        p.WeaponLevel = 2;
        p.destoyedResource = {88123, 5};
        p.BuyPlayerSaveId = std::vector<std::int32_t>{9000001, 42};
        // A partial list with a negative amount has to come back as it is: loading must neither
        // add the missing resources nor clamp -3 to zero.
        p.ResourceConfigurations =
            std::vector<ResourceConfiguration>{{ResourceType::Wood, 12}, {ResourceType::Wheat, -3}};
        p.HelperUpgradeLevels = std::map<AttackType, std::int32_t>{{AttackType::Stone, 3}};
        run.bootstrap->SaveGame();
        const std::string first = run.store->GetString("saveKey");
        run.bootstrap->SaveGame(); // twice: the same text
        EXPECT_EQ(run.store->GetString("saveKey"), first);
        saved = p;
    }
    Run next(dir.path(), gameConfig);
    EXPECT_EQ(next.player(), saved);
    EXPECT_EQ(next.log.CountErrors(), 0u);
}

// An optional list has three states to keep apart: absent, empty and filled. Here two lists are
// empty and one is absent, and equality after loading shows that neither kind turned into the
// other.
TEST_F(Saving, AbsentAndEmptyListsStayApart) {
    platform::Engine engine;
    platform::PreferenceStore store(engine.log(), platform::PreferenceStoreSettings{dir.path()});
    PlayerData empty;
    empty.ResourceConfigurations.emplace();
    empty.HelperUpgradeLevels.emplace();
    empty.BuyPlayerSaveId.reset();
    ASSERT_TRUE(SaveExtension::Save(store, empty, "k"));
    PlayerData back = SaveExtension::Load(store, engine.log(), "k", PlayerData());
    EXPECT_EQ(back, empty);
    // An empty counter list gets fresh counters; an empty level dictionary stays empty.
    back.EnsureResourceCounters();
    back.EnsureHelperUpgradeLevels();
    back.EnsureBoughtZones();
    EXPECT_EQ(back.ResourceConfigurations->size(), 4u);
    EXPECT_TRUE(back.HelperUpgradeLevels->empty());
    EXPECT_TRUE(back.BuyPlayerSaveId.has_value());
}

// The record passed to Load is a fallback for unreadable text, not a source for missing fields. So
// `level` becomes 0 here, although a new record starts with 1, and the list of bought ids is
// absent instead of empty.
TEST_F(Saving, FieldsAbsentFromAStoredRecordTakeTheirTypesDefault) {
    platform::Engine engine;
    platform::PreferenceStore store(engine.log(), platform::PreferenceStoreSettings{dir.path()});
    const auto bytes = nlohmann::json::to_cbor(nlohmann::json{{"isTutorialFinish", true}});
    ASSERT_TRUE(store.SetString("saveKey", Base64::Encode(bytes)));
    const PlayerData p = SaveExtension::Load(store, engine.log(), "saveKey", PlayerData());
    EXPECT_TRUE(p.isTutorialFinish);
    EXPECT_EQ(p.level, 0);
    EXPECT_FALSE(p.BuyPlayerSaveId.has_value());
}

TEST_F(Saving, AnUnreadableRecordFallsBackToANewOneAndIsKeptUnderABackupKey) {
    // This is valid CBOR with a string where a number belongs, so it fails only when the fields
    // are read.
    const std::string wrongShape =
        Base64::Encode(nlohmann::json::to_cbor(nlohmann::json{{"level", "high"}}));
    // This decodes as Base64 but breaks off as CBOR: "f" is 0x66, which announces a text of six
    // bytes, and only two follow.
    const std::string notARecord = Base64::Encode(Bytes("foo"));
    const std::string notAnObject =
        Base64::Encode(nlohmann::json::to_cbor(nlohmann::json::array()));
    // Hostile ones must not stop the start either: arrays nested 200,000 deep
    // under a field, and an array header claiming 2^63 - 1 items.
    std::vector<std::uint8_t> deep = {0xa1, 0x65, 'l', 'e', 'v', 'e', 'l'};
    deep.insert(deep.end(), 200000, 0x81);
    deep.push_back(0x00);
    const std::string deepNesting = Base64::Encode(deep);
    for (const std::string& stored : {std::string("not base64!"), notARecord, wrongShape,
                                      notAnObject, deepNesting, std::string("m3//////////AA==")}) {
        // Each case gets its own directory; in a shared one, a backup from the case before would
        // push this one to a numbered key.
        TempDirectory here;
        StoreBeforeTheStart(here.path(), stored);
        Run run(here.path(), gameConfig);
        ASSERT_TRUE(run.bootstrap->startupCompleted()) << stored;
        EXPECT_EQ(run.player(), PlayerData()) << stored;
        EXPECT_EQ(run.store->GetString("saveKey.unreadable"), stored);
        EXPECT_TRUE(run.log.ContainsError("\"saveKey.unreadable\"")) << stored;

        // Playing on saves the new record; the backup stays.
        run.player().level = 2;
        run.bootstrap->SaveGame();
        std::string why;
        // Reading the saved text directly shows that the new record has replaced the unreadable
        // one under the main key.
        const auto back = SaveExtension::FromText<PlayerData>(run.store->GetString("saveKey"), why);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->level, 2);
        EXPECT_EQ(run.store->GetString("saveKey.unreadable"), stored);
    }
}

// When the backup key already holds different text, the next copy goes under the same key with
// ".2" added, so neither text is lost.
TEST_F(Saving, ASecondUnreadableRecordDoesNotOverwriteTheFirstBackup) {
    platform::Engine engine;
    platform::LogCapture log(engine.log());
    platform::PreferenceStore store(engine.log(), platform::PreferenceStoreSettings{dir.path()});
    ASSERT_TRUE(store.SetString("saveKey", "first?"));
    SaveExtension::Load(store, engine.log(), "saveKey", PlayerData());
    ASSERT_TRUE(store.SetString("saveKey", "second?"));
    SaveExtension::Load(store, engine.log(), "saveKey", PlayerData());
    EXPECT_EQ(store.GetString("saveKey.unreadable"), "first?");
    EXPECT_EQ(store.GetString("saveKey.unreadable.2"), "second?");
    EXPECT_TRUE(log.ContainsError("\"saveKey.unreadable.2\""));
}

// Nothing is saved in these runs, so every start meets the same bad text again. The existing
// backup is recognised as equal and no second copy is made; otherwise 10 MiB would be added per
// start. The error is still logged once each time.
TEST_F(Saving, StartingAgainWithTheSameUnreadableRecordKeepsOneCopy) {
    const std::string big(10 << 20, '#'); // 10 MiB that no record can be
    StoreBeforeTheStart(dir.path(), big);
    for (int start = 0; start < 5; ++start) {
        Run run(dir.path(), gameConfig);
        ASSERT_TRUE(run.bootstrap->startupCompleted());
        EXPECT_EQ(run.log.CountErrors(), 1u);
        EXPECT_EQ(run.store->GetString("saveKey.unreadable"), big);
        EXPECT_FALSE(run.store->HasKey("saveKey.unreadable.2")) << "start " << start;
    }
}

TEST_F(Saving, WithoutAPreferenceStoreTheStartUpStops) {
    platform::Engine engine;
    // The capture is in place before the first frame, so that it sees the error logged during
    // start-up.
    platform::LogCapture log(engine.log());
    engine.scene().BeginLoad();
    auto& root = engine.scene().CreateObject("Bootstrap");
    auto& b = root.AddComponent<Bootstrap>();
    root.AddComponent<PlayerDataInstaller>();
    engine.scene().EndLoad();
    engine.RunFrame(1.f / 60.f);
    EXPECT_TRUE(log.ContainsError("no preference store"));
    EXPECT_FALSE(b.startupCompleted());
}

} // namespace
