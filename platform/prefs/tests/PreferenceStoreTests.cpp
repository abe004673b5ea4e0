/*
 * Exercises the typed getters and setters of the preference store against real SQLite files in a
 * temporary directory. A test usually writes through one store and then reads through a second one
 * on the same file, so that the answer comes from disk and not from the first object. Raw SQLite
 * connections play the part of another process, either to see what is committed or to hold the
 * write lock. The captured log shows whether failures were reported.
 */
#include "platform/prefs/PreferenceStore.h"

#include "TempDirectory.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <memory>

using namespace platform;
using platform::test::TempDirectory;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    // The file name differs from the default preferences.sqlite3, so a raw connection to these
    // stores must open prefs.sqlite3.
    PreferenceStoreSettings Settings() const { return {dir.path(), "prefs.sqlite3", 2000}; }
    // Each call makes a new store on the same file. The caller owns it and can close it early with
    // reset().
    std::unique_ptr<PreferenceStore> Open() {
        return std::make_unique<PreferenceStore>(log, Settings());
    }

    // Members are destroyed in reverse order: the capture goes before the log it refers to, and
    // the directory goes last. Stores local to a test body are gone before all three.
    TempDirectory dir;
    Log log;
    LogCapture capture{log};
};

const std::string kOneKiB(1024, 'k');
// The length 3 keeps the NUL and the b; without it the string would be just "a".
const std::string kWithNul("a\0b", 3);

} // namespace

TEST_F(PreferenceStoreTest, ValuesOfEachTypeReadBackNowAndAfterReopening) {
    struct IntCase {
        const char* key;
        int value;
    };
    struct FloatCase {
        const char* key;
        float value;
    };
    struct StringCase {
        const char* key;
        std::string value;
    };
    const IntCase ints[] = {{"game.sound.state", 1},
                            {"zero", 0},
                            {"min", std::numeric_limits<int>::min()},
                            {"max", std::numeric_limits<int>::max()}};
    // Compared exactly, with no tolerance: a float widened to a double and narrowed again gives
    // the same float, even for 0.1f.
    const FloatCase floats[] = {{"volume", 0.1f},
                                {"tiny", std::numeric_limits<float>::denorm_min()},
                                {"huge", std::numeric_limits<float>::max()},
                                {"inf", -std::numeric_limits<float>::infinity()}};
    // Includes an empty value and an empty key, which must count as stored data and not as
    // missing.
    const StringCase strings[] = {{"saveKey", "AAECAwQ="},
                                  {"TutorialDataController", R"({"CompletedNodes":["a"]})"},
                                  {"empty", ""},
                                  {"nul inside", kWithNul},
                                  {"utf8", "Grüße, 木"},
                                  {"big", kOneKiB},
                                  {"", "the empty key is a key"}};

    // The defaults -7, -7.f and "x" are no case's value, so a lost key cannot pass as a stored
    // one.
    const auto check = [&](const PreferenceStore& store) {
        for (const auto& c : ints)
            EXPECT_EQ(store.GetInt(c.key, -7), c.value) << c.key;
        for (const auto& c : floats)
            EXPECT_EQ(store.GetFloat(c.key, -7.f), c.value) << c.key;
        for (const auto& c : strings)
            EXPECT_EQ(store.GetString(c.key, "x"), c.value) << c.key;
    };
    {
        auto store = Open();
        ASSERT_TRUE(store->persistent());
        for (const auto& c : ints)
            ASSERT_TRUE(store->SetInt(c.key, c.value));
        for (const auto& c : floats)
            ASSERT_TRUE(store->SetFloat(c.key, c.value));
        for (const auto& c : strings)
            ASSERT_TRUE(store->SetString(c.key, c.value));
        check(*store);
    }
    // The first store was closed at the end of the block above, so these values come from the
    // file. The temporary store lives until check returns.
    check(*Open());
    EXPECT_EQ(capture.CountErrors(), 0u);
}

TEST_F(PreferenceStoreTest, MissingKeysAndKeysOfAnotherTypeGiveTheDefault) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("Ads", 1), 1);
    EXPECT_EQ(store->GetString("saveKey", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("Ads"));

    ASSERT_TRUE(store->SetString("k", "12"));
    // The text "12" is not converted to a number: a getter of another type gives its default, here
    // 5.
    EXPECT_EQ(store->GetInt("k", 5), 5);
    EXPECT_EQ(store->GetFloat("k", 5.f), 5.f);
    // Setting another type replaces the value and its type.
    ASSERT_TRUE(store->SetInt("k", 12));
    EXPECT_EQ(store->GetInt("k", 5), 12);
    EXPECT_EQ(store->GetString("k", "none"), "none");
    // Integers are not widened either, so a key set with SetInt gives GetFloat's default and not
    // 12.
    EXPECT_EQ(store->GetFloat("k", 5.f), 5.f);
}

TEST_F(PreferenceStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("a", 1));
    ASSERT_TRUE(store->SetString("b", ""));
    ASSERT_TRUE(store->SetFloat("c", 2.5f));
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b")); // an empty string is still a value

    ASSERT_TRUE(store->DeleteKey("a"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_TRUE(store->DeleteKey("never set")); // deleting nothing is not an error

    ASSERT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    // Closes the first store, so the next line shows that the deletion reached the file.
    store.reset();
    EXPECT_FALSE(Open()->HasKey("c"));
}

TEST_F(PreferenceStoreTest, KeysAndValuesThatLookLikeSqlAreOnlyData) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("keep", 3));
    // Pasted into a quoted SQL literal, this key would end the literal and delete every row; the
    // "keep" key would then be gone.
    const std::string key = "x'); DELETE FROM preferences; --";
    const std::string value = "'; DROP TABLE preferences; --";
    ASSERT_TRUE(store->SetString(key, value));
    ASSERT_TRUE(store->SetString("%", "wildcard"));
    EXPECT_EQ(store->GetString(key), value);
    EXPECT_FALSE(store->HasKey("x"));
    // As a LIKE pattern, "_" matches any single character and would find the key "%" set above.
    EXPECT_FALSE(store->HasKey("_")); // keys are compared exactly, not as patterns
    EXPECT_EQ(store->GetInt("keep"), 3);
    ASSERT_TRUE(store->DeleteKey(key));
    EXPECT_EQ(store->GetInt("keep"), 3);
}

TEST_F(PreferenceStoreTest, EverySetIsCommittedBeforeItReturns) {
    auto store = Open();
    ASSERT_TRUE(store->SetString("saveKey", "v1"));

    // A second connection, as another process would have, sees it at once.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    // Finalizing the statement ends its read, so the next call sees commits made since: first v1,
    // then v2. With no row the result is an empty string.
    const auto read = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(other, sql, -1, &st, nullptr), SQLITE_OK);
        std::string out;
        if (sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    };
    // WAL mode is recorded in the file, so another connection reports it too. In this mode an open
    // reader does not block the store's next set.
    EXPECT_EQ(read("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(read("SELECT value FROM preferences WHERE key = 'saveKey'"), "v1");
    ASSERT_TRUE(store->SetString("saveKey", "v2"));
    EXPECT_EQ(read("SELECT value FROM preferences WHERE key = 'saveKey'"), "v2");
    sqlite3_close(other);
}

TEST_F(PreferenceStoreTest, ASetThatSqliteRefusesIsReportedAndChangesNothing) {
    PreferenceStoreSettings settings = Settings();
    // With no waiting time, a set that meets a lock fails at once instead of holding up the test.
    settings.busyTimeoutMs = 0;
    PreferenceStore store(log, settings);
    ASSERT_TRUE(store.SetInt("game.haptic.state", 1));

    // Another writer holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.path().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away, without writing anything. Reads stay
    // possible, but a second writer is refused.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const PreferenceResult set = store.SetInt("game.haptic.state", 0);
    EXPECT_FALSE(set.ok);
    // The error must name both the key and the file, so that a caller can tell which value was not
    // saved and where.
    EXPECT_NE(set.error.find("game.haptic.state"), std::string::npos) << set.error;
    EXPECT_NE(set.error.find(store.path().string()), std::string::npos) << set.error;
    EXPECT_TRUE(capture.ContainsError("game.haptic.state"));
    EXPECT_FALSE(store.DeleteAll());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The 1 survived both the refused set and the refused DeleteAll. A result of -1 would mean
    // that the row was gone.
    EXPECT_EQ(store.GetInt("game.haptic.state", -1), 1);
    EXPECT_TRUE(store.SetInt("game.haptic.state", 0)); // and the store goes on
}

TEST_F(PreferenceStoreTest, NaNIsRefusedAndTheOldValueKept) {
    auto store = Open();
    ASSERT_TRUE(store->SetFloat("f", 1.5f));
    // The stored 1.5 is what shows the refusal: SQLite would turn a bound NaN into NULL, and the
    // getter would no longer find a float.
    const PreferenceResult r = store->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(capture.ContainsError("NaN"));
    EXPECT_EQ(store->GetFloat("f"), 1.5f);
}

TEST_F(PreferenceStoreTest, MakesAMissingDataDirectory) {
    // None of these three levels exists yet, so the store has to create the whole chain.
    const auto nested = dir.path() / "a" / "b" / "gatherton";
    {
        PreferenceStore store(log, {nested});
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.path(), nested / "preferences.sqlite3");
        ASSERT_TRUE(store.SetInt("Ads", 0));
    }
    EXPECT_EQ(PreferenceStore(log, {nested}).GetInt("Ads", 1), 0);
}

TEST_F(PreferenceStoreTest, ComponentsReachItAsAnEngineService) {
    Engine engine;
    // The service must be added before the component below, whose Awake looks it up. It reports to
    // the engine's log, so the fixture's capture does not see its errors.
    engine.AddService<PreferenceStore>(engine.log(), Settings());
    struct SoundSwitch : Component {
        void Awake() override {
            prefs = engine().GetService<PreferenceStore>();
            // With the key missing, GetInt gives the default 1, and 1 == 1 turns the sound on. A
            // stored 0 would turn it off.
            sound = prefs->GetInt("game.sound.state", 1) == 1;
        }
        PreferenceStore* prefs = nullptr;
        bool sound = false;
    };
    auto& settings = engine.scene().CreateObject("Settings").AddComponent<SoundSwitch>();
    ASSERT_NE(settings.prefs, nullptr);
    EXPECT_TRUE(settings.sound); // a missing key counts as on
    ASSERT_TRUE(settings.prefs->SetInt("game.sound.state", 0));
    // A second store reads the file while the service still has it open. The default 1 differs
    // from the 0 just set, so a set that had not reached the file would show.
    EXPECT_EQ(Open()->GetInt("game.sound.state", 1), 0);
}

TEST_F(PreferenceStoreTest, ARelativeDataDirectoryIsUsedAsAPlainPath) {
    // Even one that looks like an SQLite URI with options.
    const auto previous = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is put back below before the other
    // checks and tests go on.
    std::filesystem::current_path(dir.path());
    {
        // Read as a URI, this name would ask for a database in memory, and nothing would reach the
        // disk.
        PreferenceStore store(log, {"file:prefs?mode=memory"});
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.path().is_absolute());
        ASSERT_TRUE(store.SetInt("Ads", 0));
    }
    std::filesystem::current_path(previous);
    // The whole name, question mark included, has become a directory.
    EXPECT_TRUE(
        std::filesystem::exists(dir.path() / "file:prefs?mode=memory" / "preferences.sqlite3"));
    // Opened by its absolute path after the current directory was restored, the same file still
    // gives the stored 0 and not the default 1.
    EXPECT_EQ(PreferenceStore(log, {dir.path() / "file:prefs?mode=memory"}).GetInt("Ads", 1), 0);
}
