// Entries read and written with their own storage class.

#include "platform/prefs/PreferenceStore.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

using namespace platform;
using platform::test::TempDirectory;
using Type = PreferenceEntry::Type;

namespace {

// What SQLite itself says the stored value's class is.
std::string StoredClass(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    // Opening read-only keeps this check from creating a missing file or changing the one under
    // test.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value) FROM preferences WHERE key = ?1", -1,
                                 &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // Stays as it is when the key has no row. A stored NULL gives "null" instead, so the two
    // cannot be confused.
    std::string out = "(none)";
    if (sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // Finalizing frees the text that the column pointer refers to, so the name was copied into out
    // first. sqlite3_close refuses a connection that still has an open statement.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

PreferenceEntry Entry(Type type, std::string bytes) {
    PreferenceEntry e;
    e.type = type;
    e.bytes = std::move(bytes);
    return e;
}

TEST(PreferenceEntries, KeepTheirStorageClassAndBytesThroughTheStore) {
    PreferenceEntry integer;
    integer.type = Type::Integer;
    // The lowest 64-bit integer, like -1e300 below, fits no int or float, so narrowing on the way
    // through the store would show.
    integer.integer = std::numeric_limits<std::int64_t>::min();
    PreferenceEntry real;
    real.type = Type::Float;
    real.real = -1e300;
    // The explicit length 4 keeps what follows the NUL: a, NUL, b, 0xff. A plain literal would end
    // after the a.
    const struct {
        const char* key;
        PreferenceEntry entry;
        const char* sqliteClass;
    } cases[] = {
        {"null", PreferenceEntry{}, "null"},
        {"integer beyond int", integer, "integer"},
        {"float beyond float", real, "real"},
        {"text", Entry(Type::Text, std::string("a\0b\xff", 4)), "text"},
        {"empty text", Entry(Type::Text, ""), "text"},
        {"blob", Entry(Type::Blob, std::string("\x9b\x7f\0\xff", 4)), "blob"},
        {"empty blob", Entry(Type::Blob, ""), "blob"},
    };
    TempDirectory dir;
    Log log;
    LogCapture capture(log);
    std::filesystem::path file;
    {
        PreferenceStore store(log, {dir.path()});
        // Kept because the store is gone by the time StoredClass needs the path.
        file = store.path();
        for (const auto& c : cases) {
            ASSERT_TRUE(store.SetEntry(c.key, c.entry)) << c.key;
            EXPECT_EQ(store.GetEntry(c.key), c.entry) << c.key;
        }
    }
    PreferenceStore reopened(log, {dir.path()});
    for (const auto& c : cases) {
        EXPECT_EQ(reopened.GetEntry(c.key), c.entry) << c.key;
        // Asked over a separate connection, since GetEntry alone would not show, say, an empty
        // blob stored under another class.
        EXPECT_EQ(StoredClass(file, c.key), c.sqliteClass) << c.key;
    }
    EXPECT_FALSE(reopened.GetEntry("never set").has_value());
    EXPECT_EQ(capture.CountErrors(), 0u);
}

TEST(PreferenceEntries, AreWhatTheTypedSettersWrote) {
    TempDirectory dir;
    Log log;
    PreferenceStore store(log, {dir.path()});
    ASSERT_TRUE(store.SetInt("i", -5));
    // 0.5 is exact in both float and double, so the widened value equals the expected 0.5; 0.1f
    // would not equal 0.1.
    ASSERT_TRUE(store.SetFloat("f", 0.5f));
    ASSERT_TRUE(store.SetString("s", "AAEC"));
    PreferenceEntry i;
    i.type = Type::Integer;
    i.integer = -5;
    PreferenceEntry f;
    f.type = Type::Float;
    f.real = 0.5;
    EXPECT_EQ(store.GetEntry("i"), i);
    EXPECT_EQ(store.GetEntry("f"), f);
    EXPECT_EQ(store.GetEntry("s"), Entry(Type::Text, "AAEC"));

    // A BLOB is no string to the typed getter, but is an entry.
    ASSERT_TRUE(store.SetEntry("s", Entry(Type::Blob, "AAEC")));
    // The bytes are the same as before and only the class changed, so the default comes back
    // because of the class.
    EXPECT_EQ(store.GetString("s", "none"), "none");
    EXPECT_TRUE(store.HasKey("s"));
}

TEST(PreferenceEntries, NaNIsRefusedAndTheOldValueKept) {
    TempDirectory dir;
    Log log;
    LogCapture capture(log);
    PreferenceStore store(log, {dir.path()});
    ASSERT_TRUE(store.SetString("k", "old"));
    PreferenceEntry nan;
    nan.type = Type::Float;
    // SQLite stores a NaN bound as a double as NULL, so without the refusal "old" would be lost.
    nan.real = std::nan("");
    EXPECT_FALSE(store.SetEntry("k", nan));
    EXPECT_EQ(store.GetString("k"), "old");
    EXPECT_TRUE(capture.ContainsError("NaN"));
}

} // namespace
