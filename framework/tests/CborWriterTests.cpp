// The CBOR writer and the player record written with it: the same bytes the JSON
// library writes for the same values, read back by the bounded reader, and a
// kept buffer reused from one record to the next.

#include "framework/CborReader.h"
#include "framework/CborWriter.h"
#include "framework/PlayerData.h"
#include "framework/SaveExtension.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>

using namespace Corvane;
using nlohmann::json;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Writes `v` (integers, booleans, text, arrays, objects) with the writer; map
// entries in the JSON object's order.
void Write(Cbor::Writer& out, const json& v) {
    switch (v.type()) {
    case json::value_t::boolean:
        out.Bool(v.get<bool>());
        break;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        // Both integer kinds pass through int64, so a value above its maximum would not survive.
        // The values written here stop at i64Max.
        out.Integer(v.get<std::int64_t>());
        break;
    case json::value_t::string:
        out.Text(v.get_ref<const std::string&>());
        break;
    case json::value_t::array:
        // The count goes out before the items and nothing closes the array afterwards, so it has
        // to match the number of items written below. The same holds for the map header.
        out.ArrayHeader(v.size());
        for (const json& item : v)
            Write(out, item);
        break;
    case json::value_t::object:
        out.MapHeader(v.size());
        // A json object keeps its keys sorted, and to_cbor walks them in that order. The byte
        // comparison depends on both sides using it.
        for (const auto& [key, item] : v.items()) {
            out.Text(key);
            Write(out, item);
        }
        break;
    default:
        // Null, floating-point and binary values end up here. FAIL returns from this call only, so
        // an outer array or map would still go on with its next item.
        FAIL() << "not written: " << v.type_name();
    }
}

// Zero-padded numbers make the sorted order the same as the counting order, and each count gives
// that many distinct keys. Keys(23) still fits its count in the header byte, while Keys(24) needs
// one more.
json Keys(int count) {
    json j = json::object();
    for (int i = 0; i < count; ++i)
        j[fmt::format("k{:05}", i)] = i;
    return j;
}

TEST(CborWriter, WritesWhatTheJsonLibraryWritesAndTheReaderReadsIt) {
    const std::int64_t i64Min = std::numeric_limits<std::int64_t>::min();
    const std::int64_t i64Max = std::numeric_limits<std::int64_t>::max();
    // Each head's argument on both sides of every change of width.
    const json values[] = {
        0,
        23,
        24,
        255,
        256,
        65535,
        65536,
        4294967295,
        4294967296,
        i64Max,
        -1,
        -24,
        -25,
        -256,
        -257,
        -65536,
        -65537,
        -4294967296LL,
        -4294967297LL,
        i64Min,
        kMin,
        kMax,
        true,
        false,
        "",
        std::string(23, 'a'),
        std::string(24, 'b'),
        std::string(255, 'c'),
        std::string(256, 'd'),
        std::string(65535, 'e'),
        std::string(65536, 'f'),
        "\xc3\xa9t\xc3\xa9",
        json::array(),
        json(std::vector<int>(23, 1)),
        json(std::vector<int>(24, 2)),
        json(std::vector<int>(256, 3)),
        json(std::vector<int>(65536, 4)),
        json::object(),
        Keys(23),
        Keys(24),
        Keys(256),
        {{"a", {1, {{"b", false}}}}, {"c", {{"d", json::array()}}}},
    };
    for (const json& v : values) {
        // Some values run to more than 65536 characters, so the trace keeps only the first 60.
        SCOPED_TRACE(v.dump().substr(0, 60));
        Bytes bytes;
        Cbor::Writer out(bytes);
        Write(out, v);
        // Equal bytes also prove that the shortest head was chosen. A negative n is stored as -1 -
        // n, so -256 becomes 255 and takes one byte after the header, while -257 becomes 256 and
        // takes two.
        EXPECT_EQ(bytes, json::to_cbor(v));
        std::string why;
        const auto read = Cbor::Read(bytes, 16, why);
        ASSERT_TRUE(read.has_value()) << why;
        EXPECT_EQ(*read, v);
    }
}

// A record with every field set; `change` applied.
PlayerData Full(const std::function<void(PlayerData&)>& change = {}) {
    PlayerData p;
    p.isFirstLaunch = true;
    p.isTutorialFinish = true;
    p.level = 7;
    p.tutorialMessageSend = {1, 2, 30};
    p.WeaponLevel = 2;
    p.destoyedResource = {88123, 5, 99999};
    p.BuyPlayerSaveId = std::vector<std::int32_t>{9000001, 42};
    p.ResourceConfigurations = std::vector<ResourceConfiguration>{{ResourceType::Wood, 12},
                                                                  {ResourceType::Money, 300},
                                                                  {ResourceType::Stone, 0},
                                                                  {ResourceType::Wheat, -3}};
    p.HelperUpgradeLevels = std::map<AttackType, std::int32_t>{
        {AttackType::Wood, 1}, {AttackType::Stone, 3}, {AttackType::Wheat, 0}};
    // The change comes last, so a case states only what differs from the full record, and it may
    // dereference the optional lists, which are set by then. Without a change the function is
    // empty, and calling it would throw.
    if (change) change(p);
    return p;
}

// The values start at -40000 and climb by 977, turning positive between index 40 (-920) and 41
// (57), so one list mixes signs and encoded widths. For n = 70000 the last value is 68349023, well
// inside int32. A negative n would turn into a huge size.
std::vector<std::int32_t> Count(std::int32_t n) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = i * 977 - 40000;
    return v;
}

// The records are built once, before main runs, and both record tests go through them in this
// order.
const struct RecordCase {
    const char* name;
    PlayerData record;
} kRecords[] = {
    {"every field set", Full()},
    {"a new record", PlayerData()},
    {"the optional lists absent", Full([](PlayerData& p) {
         // reset() leaves no list at all, whereas emplace() in the next case leaves a list with
         // nothing in it. These are two different states of an optional, so each has its own case.
         p.BuyPlayerSaveId.reset();
         p.ResourceConfigurations.reset();
         p.HelperUpgradeLevels.reset();
     })},
    {"the optional lists empty", Full([](PlayerData& p) {
         p.BuyPlayerSaveId.emplace();
         p.ResourceConfigurations.emplace();
         p.HelperUpgradeLevels.emplace();
         p.tutorialMessageSend.clear();
     })},
    {"values at the edges of int32", Full([](PlayerData& p) {
         p.level = kMin;
         p.WeaponLevel = kMax;
         p.tutorialMessageSend = {kMin, kMax, 0, -1, 23, 24, -24, -25, 255, 256, 65535, 65536};
         (*p.ResourceConfigurations)[0].AmountResource = kMax;
         (*p.ResourceConfigurations)[1].AmountResource = kMin;
         (*p.HelperUpgradeLevels)[AttackType::Stone] = kMin;
     })},
    {"long lists", Full([](PlayerData& p) {
         // The lengths reach the three wider forms of an array's count: 24 takes one byte after
         // the header, 300 takes two and 70000 takes four.
         p.destoyedResource = Count(300);
         p.BuyPlayerSaveId = Count(24);
         p.tutorialMessageSend = Count(70000);
     })},
    {"some helper kinds", Full([](PlayerData& p) {
         p.HelperUpgradeLevels = std::map<AttackType, std::int32_t>{{AttackType::Wheat, 4}};
     })},
    // Values outside the name tables are written as "?"; two levels of such
    // kinds share the key, and the last one stays.
    {"kinds without a name", Full([](PlayerData& p) {
         (*p.ResourceConfigurations)[2].ResourceType = static_cast<ResourceType>(9);
         (*p.HelperUpgradeLevels)[static_cast<AttackType>(7)] = 70;
         (*p.HelperUpgradeLevels)[static_cast<AttackType>(8)] = 80;
     })},
};

TEST(RecordCbor, IsWhatTheJsonLibraryWritesForTheRecordsObject) {
    for (const RecordCase& c : kRecords) {
        SCOPED_TRACE(c.name);
        Bytes bytes;
        Cbor::Writer out(bytes);
        WriteCbor(out, c.record);
        // The expected bytes come from the record's conversion to json, whose object sorts its
        // keys. WriteCbor therefore has to write the fields in sorted order too, and a field added
        // to only one of the two paths fails here.
        ASSERT_EQ(bytes, json::to_cbor(json(c.record)));
    }
}

TEST(RecordCbor, KeptBuffersGiveTheTextOfEachRecordInTurn) {
    // One pair of buffers through records that grow and shrink: each text is the
    // one fresh buffers give, and reads back to its record.
    SaveExtension::Buffers buffers;
    // The long lists come before shorter records, so anything left in the buffers from the longer
    // text would show up in the next comparison. The text is used only within its own round,
    // before the buffers take another record.
    for (const RecordCase& c : kRecords) {
        SCOPED_TRACE(c.name);
        const std::string_view text = SaveExtension::ToText(c.record, buffers);
        EXPECT_EQ(text, SaveExtension::ToText(c.record));
        if (std::string_view(c.name) == "kinds without a name") continue; // "?" does not load
        std::string why;
        const auto back = SaveExtension::FromText<PlayerData>(text, why);
        ASSERT_TRUE(back.has_value()) << why;
        // Comparing with the original record catches a loss that both ways of producing the text
        // would share, which the check against fresh buffers cannot see.
        EXPECT_EQ(*back, c.record);
    }
}

} // namespace
