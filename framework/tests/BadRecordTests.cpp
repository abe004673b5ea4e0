// Stored player records that are damaged or hostile: each is refused as a whole,
// with a reason that says what is wrong, and kept aside as it was.

#include "framework/Base64.h"
#include "framework/PlayerData.h"
#include "framework/SaveExtension.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>

using namespace Corvane;
using nlohmann::json;
using platform::PreferenceEntry;
using platform::test::TempDirectory;

namespace {

// The ends of the signed 32-bit range. Both are values a field may hold, so the edge test expects
// them back unchanged, while -2147483649, one below kMin, is refused in the table of bad records.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Base64 is the outer layer of a stored record, so wrapping hand-made bytes here gets them past
// that step and in front of the CBOR reader, however malformed they are.
std::string TextOfBytes(const std::vector<std::uint8_t>& cbor) {
    return Base64::Encode(cbor);
}
// The JSON library writes well-formed CBOR, so a case built this way is refused for what the
// record holds and not for how it is encoded.
std::string TextOf(const json& fields) {
    return TextOfBytes(json::to_cbor(fields));
}

// Builds the value to store and also the value expected under the backup key. The text is taken by
// value and moved, so the megabyte-long case is not copied a second time.
PreferenceEntry TextEntry(std::string text) {
    PreferenceEntry e;
    e.type = PreferenceEntry::Type::Text;
    e.bytes = std::move(text);
    return e;
}

// `header` then `count` copies of `repeated` then `tail`.
std::vector<std::uint8_t> Repeat(std::vector<std::uint8_t> header, std::uint8_t repeated,
                                 std::size_t count, std::vector<std::uint8_t> tail) {
    // Builds deep nesting without recursion in the test itself. Repeat({}, 0x81, 200000, {0x00})
    // gives 200,000 one-item array headers around a single zero. Repeat({0xa1}, 0x7f, 100000, {})
    // gives a map header at byte 0, a string opened at byte 1 and another inside it at byte 2,
    // which is where the expected reason says reading stops.
    header.insert(header.end(), count, repeated);
    header.insert(header.end(), tail.begin(), tail.end());
    return header;
}

// A record the game writes today, with every field set; and `change` applied.
json FullRecord(const std::function<void(json&)>& change = {}) {
    // Built anew on each call, so a change made for one case cannot leak into another. In a braced
    // list the JSON library makes an object when all the elements are pairs starting with a
    // string, and an array otherwise: {{"Wood", 1}} becomes a map, {1, 2} a list of two numbers.
    json j = {{"isFirstLaunch", true},
              {"isTutorialFinish", false},
              {"level", 3},
              {"tutorialMessageSend", {1, 2}},
              {"WeaponLevel", 0},
              {"destoyedResource", {88123}},
              {"BuyPlayerSaveId", {9000001}},
              {"ResourceConfigurations",
               {{{"ResourceType", "Wood"}, {"AmountResource", 12}},
                {{"ResourceType", "Money"}, {"AmountResource", 0}}}},
              {"HelperUpgradeLevels", {{"Wood", 1}}}};
    // Runs last, so it can replace or erase what was set above. The default argument is an empty
    // std::function, which tests as false and must not be called.
    if (change) change(j);
    return j;
}

// Members are built in this order and destroyed in reverse: the directory and the log must exist
// before the preference store that is given them, and must outlast it. Keep `store` last.
struct Store {
    TempDirectory dir;
    platform::Log log;
    platform::LogCapture capture{log};
    platform::PreferenceStore store{log, platform::PreferenceStoreSettings{dir.path()}};

    // What Load gives for `entry` stored under "saveKey"; a record no load would
    // produce by chance is the default, to see that it is what came back.
    PlayerData Load(const PreferenceEntry& entry) {
        // Replaces what an earlier call put under "saveKey" but leaves the backup keys alone, so
        // several calls on one Store act like several starts of the game with the same
        // preferences.
        EXPECT_TRUE(store.SetEntry("saveKey", entry));
        PlayerData marker;
        marker.level = -77;
        return SaveExtension::Load(store, log, "saveKey", marker);
    }
};

// Each text goes the whole way through Load. The checks are that the default came back untouched,
// that the stored entry now also sits under the first backup key, and that exactly one error was
// logged, naming both keys and the reason.
TEST(BadRecords, AreRefusedWithTheReasonAndKeptAsideAsTheyWere) {
    // 2^40 + 120 is 1099511627896, and its low 32 bits are just 120. A reader that cut the number
    // down to 32 bits would return a believable amount of Wood instead of refusing it.
    const std::uint64_t beyond32 = (std::uint64_t{1} << 40) + 120;
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // `reason` is searched for inside the error line, so it may be just the telling part of the
    // message. The overlong text is (1 << 20) + 4 = 1048580 characters, a multiple of four made of
    // a valid Base64 letter, so its length is what gets it refused.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        // Decoding.
        {"arrays nested 200,000 deep", TextOfBytes(Repeat({}, 0x81, 200000, {0x00})),
         "nested deeper than 16 levels"},
        {"an array header claiming 2^63 - 1 items",
         "m3//////////AA==", "an array of 9223372036854775807 declared, but only 1 byte is left"},
        {"a map header claiming 2^63 - 1 entries",
         TextOfBytes({0xbb, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00}), "a map of"},
        {"a string header claiming 2^64 - 1 bytes",
         TextOfBytes({0xa1, 0x7b, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00}),
         "a string of 18446744073709551615 declared"},
        {"indefinite strings nested 100,000 deep", TextOfBytes(Repeat({0xa1}, 0x7f, 100000, {})),
         "CBOR byte 2: a chunk of an indefinite-length string"},
        {"a tag", TextOfBytes({0xc1, 0x00}), "CBOR byte 0: a tag"},
        {"a byte after the record", TextOfBytes([] {
             // A lone zero byte is a complete CBOR number. The record before it reads without
             // trouble, and the refusal comes from the check that nothing follows the value.
             auto bytes = json::to_cbor(FullRecord());
             bytes.push_back(0);
             return bytes;
         }()),
         "1 more bytes follow the value"},
        {"a record cut short", TextOfBytes([] {
             // The library writes object keys in sorted order, so "tutorialMessageSend" comes last
             // and the record ends with its list {1, 2}. Without the final byte the list still
             // declares two items but has one byte left, which is the count in the expected
             // reason.
             auto bytes = json::to_cbor(FullRecord());
             bytes.pop_back();
             return bytes;
         }()),
         "declared, but only 1 byte is left"},
        {"a field given twice",
         TextOfBytes(
             {0xa2, 0x65, 'l', 'e', 'v', 'e', 'l', 0x01, 0x65, 'l', 'e', 'v', 'e', 'l', 0x02}),
         "a map key given twice"},
        {"a text longer than a record may be", std::string((1u << 20) + 4, 'A'),
         "1048580 bytes long, more than the 1048576"},
        {"not Base64", "saveKey=AAAA", "not Base64 text"},
        {"a list for the record", TextOf(json::array({1})), "the record is a list"},
        // Values that do not fit their fields.
        {"Wood 2^40 + 120", TextOf(FullRecord([&](json& j) {
             // The lambda captures by reference to reach beyond32; most of the cases below need no
             // capture. The path in the reason counts list items from 0, so [0] is the Wood
             // counter.
             j["ResourceConfigurations"][0]["AmountResource"] = beyond32;
         })),
         "field \"ResourceConfigurations[0].AmountResource\" is 1099511627896, beyond the "
         "32-bit range"},
        {"level 2.9", TextOf(FullRecord([](json& j) { j["level"] = 2.9; })),
         "field \"level\" is 2.9, not a whole number"},
        {"level true", TextOf(FullRecord([](json& j) { j["level"] = true; })),
         "field \"level\" is true, not a whole number"},
        {"level 1e30", TextOf(FullRecord([](json& j) { j["level"] = 1e30; })),
         "field \"level\" is 1e+30"},
        {"level NaN", TextOf(FullRecord([&](json& j) { j["level"] = nan; })),
         "field \"level\" is nan"},
        {"level below the 32-bit range",
         TextOf(FullRecord([](json& j) { j["level"] = std::int64_t{-2147483649}; })),
         "field \"level\" is -2147483649, beyond the 32-bit range"},
        {"level null", TextOf(FullRecord([](json& j) { j["level"] = nullptr; })),
         "field \"level\" is null"},
        {"a number for a counter record",
         TextOf(FullRecord([](json& j) { j["ResourceConfigurations"][1] = 7; })),
         "field \"ResourceConfigurations[1]\" is 7, not a record"},
        {"a counter without its kind",
         TextOf(FullRecord([](json& j) { j["ResourceConfigurations"][1].erase("ResourceType"); })),
         "field \"ResourceConfigurations[1].ResourceType\" is missing"},
        {"a counter of an unknown kind", TextOf(FullRecord([](json& j) {
             j["ResourceConfigurations"][0]["ResourceType"] = "Gold";
         })),
         "field \"ResourceConfigurations[0].ResourceType\" is \"Gold\", not a resource kind"},
        {"a number for a flag", TextOf(FullRecord([](json& j) { j["isFirstLaunch"] = 1; })),
         "field \"isFirstLaunch\" is 1, not true or false"},
        {"an id beyond 32 bits", TextOf(FullRecord([](json& j) {
             j["destoyedResource"] = {5, 4294967296};
         })),
         "field \"destoyedResource[1]\" is 4294967296"},
        {"text for a list", TextOf(FullRecord([](json& j) { j["BuyPlayerSaveId"] = "1,2"; })),
         "field \"BuyPlayerSaveId\" is \"1,2\", not a list"},
        {"an unknown helper kind",
         TextOf(FullRecord([](json& j) { j["HelperUpgradeLevels"]["Fi\nsh"] = 1; })),
         "field \"HelperUpgradeLevels\" has the key \"Fi?sh\", not a helper kind"},
        {"a fraction for a helper level",
         TextOf(FullRecord([](json& j) { j["HelperUpgradeLevels"]["Wood"] = 1.5; })),
         "field \"HelperUpgradeLevels.Wood\" is 1.5"},
    };
    // SCOPED_TRACE adds the case's name to any failure below, which would otherwise point at the
    // same line for the whole table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case keeps the error count at one and the first backup key free.
        // With a shared store, the eight backup keys would fill up and later cases would no longer
        // be kept.
        Store s;
        const PlayerData loaded = s.Load(TextEntry(c.text));
        EXPECT_EQ(loaded.level, -77) << "the default record, nothing of the stored one";
        EXPECT_EQ(s.store.GetEntry("saveKey.unreadable"), TextEntry(c.text));
        // Has to be an ASSERT: the next line takes the last captured line, and back() on an empty
        // list is undefined. It also relies on the error being the last thing Load logs.
        ASSERT_EQ(s.capture.CountErrors(), 1u);
        const std::string& line = s.capture.lines().back().text;
        EXPECT_NE(line.find("\"saveKey\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"saveKey.unreadable\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

// The counterpart of the table above: these records are unusual but valid, so a stricter reader
// that began to refuse them would fail here.
TEST(BadRecords, ValuesAtTheEdgesOfTheirFieldsAndOtherWritersFormsLoad) {
    const json edges = FullRecord([](json& j) {
        j["level"] = kMax;
        j["WeaponLevel"] = kMin;
        j["tutorialMessageSend"] = {kMin, kMax, 0};
        j["ResourceConfigurations"][0]["AmountResource"] = kMin;
        j["ResourceConfigurations"][1]["AmountResource"] = kMax;
        j["HelperUpgradeLevels"] = {{"Wood", kMax}, {"Stone", kMin}, {"Wheat", 0}};
        // A key the reader does not know is passed over without an error, whatever its value. Here
        // that value is a map holding a fraction, which would be refused in a known whole-number
        // field.
        j["a field of a later build"] = {{"anything", 1.5}};
    });
    Store s;
    // Both records in this test go through the same Store, so the error count of 0 checked after
    // the second load covers the two together.
    const PlayerData p = s.Load(TextEntry(TextOf(edges)));
    EXPECT_EQ(s.capture.CountErrors(), 0u);
    EXPECT_EQ(p.level, kMax);
    EXPECT_EQ(p.WeaponLevel, kMin);
    EXPECT_EQ(p.tutorialMessageSend, (std::vector<std::int32_t>{kMin, kMax, 0}));
    // Compares the list as a whole, so the order of the counters counts as well as their kinds and
    // amounts.
    EXPECT_EQ(p.ResourceConfigurations,
              (std::vector<ResourceConfiguration>{{ResourceType::Wood, kMin},
                                                  {ResourceType::Money, kMax}}));
    EXPECT_EQ(p.HelperUpgradeLevels,
              (std::map<AttackType, std::int32_t>{
                  {AttackType::Wood, kMax}, {AttackType::Stone, kMin}, {AttackType::Wheat, 0}}));

    // Another encoder may write indefinite lengths and chunked strings:
    // {"level": 5, "destoyedResource": [7]} written so.
    const std::vector<std::uint8_t> indefinite = {
        0xbf, 0x7f, 0x63, 'l', 'e', 'v', 0x62, 'e', 'l', 0xff, 0x05, 0x70, 'd',  'e',  's',  't',
        'o',  'y',  'e',  'd', 'R', 'e', 's',  'o', 'u', 'r',  'c',  'e',  0x9f, 0x07, 0xff, 0xff};
    // The first key arrives as the chunks "lev" and "el", which must be joined before it can match
    // a field. The record gives just two fields and still loads without an error, so the others
    // may be absent, unlike the ResourceType of a counter, which is required.
    const PlayerData q = s.Load(TextEntry(TextOfBytes(indefinite)));
    EXPECT_EQ(s.capture.CountErrors(), 0u);
    EXPECT_EQ(q.level, 5);
    EXPECT_EQ(q.destoyedResource, std::vector<std::int32_t>{7});
}

// A record as the game wrote it before reading was bounded: it still loads, and
// the same record is still written byte for byte the same.
TEST(BadRecords, RecordsWrittenBeforeStillLoadAndAreWrittenTheSame) {
    // Keep this text as a fixed literal. If it were produced by ToText, it would follow any change
    // in the writer, and the test could no longer show that stored records had stopped matching.
    const std::string written =
        "qW9CdXlQbGF5ZXJTYXZlSWSCGgCJVEEYKnNIZWxwZXJVcGdyYWRlTGV2ZWxzo2VTdG9uZQNlV2hlYXQAZFdvb2QBdl"
        "Jlc291cmNlQ29uZmlndXJhdGlvbnOEom5BbW91bnRSZXNvdXJjZRp/////"
        "bFJlc291cmNlVHlwZWRXb29kom5BbW91bnRSZXNvdXJjZTp/////"
        "bFJlc291cmNlVHlwZWVNb25leaJuQW1vdW50UmVzb3VyY2UZASxsUmVzb3VyY2VUeXBlZVN0b25lom5BbW91bnRSZ"
        "XNvdXJjZQBsUmVzb3VyY2VUeXBlZVdoZWF0a1dlYXBvbkxldmVsAnBkZXN0b3llZFJlc291cmNlgxoAAVg7BRoAAY"
        "afbWlzRmlyc3RMYXVuY2j1cGlzVHV0b3JpYWxGaW5pc2j1ZWxldmVsB3N0dXRvcmlhbE1lc3NhZ2VTZW5kgwECGB"
        "4=";
    // Spells out by hand what the text must mean, with a value for each field that FullRecord
    // sets. The numbers in destoyedResource are deliberately out of order, so a reader or writer
    // that sorted the list would be noticed.
    PlayerData expected;
    expected.isFirstLaunch = true;
    expected.isTutorialFinish = true;
    expected.level = 7;
    expected.tutorialMessageSend = {1, 2, 30};
    expected.WeaponLevel = 2;
    expected.destoyedResource = {88123, 5, 99999};
    expected.BuyPlayerSaveId = std::vector<std::int32_t>{9000001, 42};
    expected.ResourceConfigurations =
        std::vector<ResourceConfiguration>{{ResourceType::Wood, kMax},
                                           {ResourceType::Money, kMin},
                                           {ResourceType::Stone, 300},
                                           {ResourceType::Wheat, 0}};
    expected.HelperUpgradeLevels = std::map<AttackType, std::int32_t>{
        {AttackType::Wood, 1}, {AttackType::Stone, 3}, {AttackType::Wheat, 0}};
    std::string why;
    const auto loaded = SaveExtension::FromText<PlayerData>(written, why);
    // Stops here on failure, since the next line dereferences the optional, and prints the reason
    // that FromText left in `why`.
    ASSERT_TRUE(loaded.has_value()) << why;
    EXPECT_EQ(*loaded, expected);
    // Writes from the hand-made record and not from the loaded one, so a mistake made the same way
    // in reading and writing cannot cancel itself out.
    EXPECT_EQ(SaveExtension::ToText(expected), written);
}

// The type of the entry is judged before its contents, so a value that is not text is never
// decoded, and it is kept with its own type instead of being turned into text.
TEST(BadRecords, ARecordStoredAsAnotherTypeIsKeptAsItIs) {
    PreferenceEntry blob;
    blob.type = PreferenceEntry::Type::Blob;
    blob.bytes = TextOf(FullRecord()); // even a good record's text, as a BLOB
    // No bytes at all, yet it is still reported as a BLOB and kept, not taken for a missing
    // record.
    PreferenceEntry emptyBlob;
    emptyBlob.type = PreferenceEntry::Type::Blob;
    PreferenceEntry integer;
    integer.type = PreferenceEntry::Type::Integer;
    // Too large for 32 bits, so the comparison with the backup also shows that the copy keeps the
    // full width of the number.
    integer.integer = 1234567890123;
    PreferenceEntry real;
    real.type = PreferenceEntry::Type::Float;
    // 2.5 has an exact binary form, so comparing the stored copy for equality is sound.
    real.real = 2.5;
    // The last case is a default entry, a stored NULL. That differs from a key that is not there:
    // it is reported and kept like the others.
    const struct {
        PreferenceEntry entry;
        const char* reason;
    } cases[] = {{blob, "stored as a BLOB, not as text"},
                 {emptyBlob, "stored as a BLOB"},
                 {integer, "stored as an integer"},
                 {real, "stored as a floating-point number"},
                 {PreferenceEntry{}, "stored as NULL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Store s;
        EXPECT_EQ(s.Load(c.entry).level, -77);
        EXPECT_TRUE(s.capture.ContainsError(c.reason));
        EXPECT_EQ(s.store.GetEntry("saveKey.unreadable"), c.entry);
        // The new record's first save leaves the kept value as it was.
        ASSERT_TRUE(SaveExtension::Save(s.store, PlayerData(), "saveKey"));
        // Save has just replaced the value under "saveKey", so from here on the backup is the sole
        // copy of the old one.
        EXPECT_EQ(s.store.GetEntry("saveKey.unreadable"), c.entry);
    }
}

TEST(BadRecords, EachDistinctValueIsKeptOnceAndTheCopiesAreBounded) {
    Store s;
    // Equal numbers give equal entries and different numbers give different ones, which is what
    // deciding between "already kept" and "new" depends on.
    const auto damaged = [](int n) { return TextEntry("damaged record " + std::to_string(n)); };
    // The same damaged record at every start: one copy.
    for (int start = 0; start < 3; ++start)
        s.Load(damaged(1));
    // The first load keeps the value, and the second and third find it there and say so. All three
    // lines are still in the capture, so this finds the message wherever it stands.
    EXPECT_TRUE(s.capture.ContainsError("the same value is already kept under "
                                        "\"saveKey.unreadable\""));
    // The second backup key is where another copy would have gone.
    EXPECT_FALSE(s.store.HasKey("saveKey.unreadable.2"));

    // Distinct ones fill the backup keys up to the eighth.
    for (int n = 2; n <= 8; ++n)
        s.Load(damaged(n));
    // Number 1 is the plain "saveKey.unreadable" and number 2 is "saveKey.unreadable.2", up to 8.
    // Value n sitting under key n shows that the keys are filled in ascending order.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(s.store.GetEntry(RecordBackup::BackupKey("saveKey", n)), damaged(n)) << n;

    // A ninth is not kept, and the error line says so; the eight stay.
    s.capture.Clear();
    // The errors of the ten loads before this one were cleared first, so the count of exactly one
    // below belongs to this load.
    s.Load(damaged(9));
    ASSERT_EQ(s.capture.CountErrors(), 1u);
    EXPECT_TRUE(s.capture.ContainsError("NOT kept: \"saveKey.unreadable\" to "
                                        "\"saveKey.unreadable.8\" all hold other values"));
    EXPECT_FALSE(s.store.HasKey("saveKey.unreadable.9"));
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(s.store.GetEntry(RecordBackup::BackupKey("saveKey", n)), damaged(n)) << n;

    // A backup key that was emptied (the player's copy taken away) is used again.
    ASSERT_TRUE(s.store.DeleteKey("saveKey.unreadable.3"));
    // Key 3 is taken although keys 4 to 8 are in use, so the search must look for the first free
    // key and not count how many are there.
    s.Load(damaged(9));
    EXPECT_EQ(s.store.GetEntry("saveKey.unreadable.3"), damaged(9));
}

} // namespace
