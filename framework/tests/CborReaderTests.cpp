// The bounded CBOR reader: what it reads, and where it says a value is wrong.

#include "framework/CborReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using nlohmann::json;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads with the default limit of 16 levels and checks on each call that the reader gives either a
// value or a reason, not both and not neither. The test goes on after a mismatch, so callers
// assert on the value before using it.
std::optional<json> Read(const Bytes& bytes, int maxDepth = 16) {
    std::string why;
    auto value = Corvane::Cbor::Read(bytes, maxDepth, why);
    EXPECT_EQ(value.has_value(), why.empty()) << why;
    return value;
}

std::string Refusal(const Bytes& bytes, int maxDepth = 16) {
    std::string why;
    EXPECT_FALSE(Corvane::Cbor::Read(bytes, maxDepth, why).has_value());
    return why;
}

// Nested(2) gives 81 81 00, which is [[0]]. The container at level n starts at byte n - 1, so the
// offsets expected in the depth test follow from the depth.
Bytes Nested(std::size_t depth) {
    Bytes b(depth, 0x81); // arrays of one element
    b.push_back(0x00);
    return b;
}

TEST(CborReader, ReadsWhatTheJsonLibraryWrites) {
    // The integers sit where the encoding changes: 23 fits in the header byte, 24 needs one byte
    // after it, and -25 is stored as 24. The largest uint64 fits no signed type, so it has to come
    // back unsigned.
    const json values[] = {
        0,
        23,
        24,
        65536,
        std::numeric_limits<std::uint64_t>::max(),
        -1,
        -25,
        std::numeric_limits<std::int64_t>::min(),
        0.5,
        1e300,
        -std::numeric_limits<double>::infinity(),
        "",
        std::string(300, 'x'),
        json::binary({1, 2, 3}),
        json::array(),
        {{"a", {1, {{"b", nullptr}}}}, {"c", true}, {"d", false}},
        json::object(),
    };
    for (const json& v : values) {
        const auto read = Read(json::to_cbor(v));
        ASSERT_TRUE(read.has_value()) << v.dump();
        EXPECT_EQ(*read, v) << v.dump();
        // json's == treats a signed 5 and an unsigned 5 as equal, so the kind is compared
        // separately. It is taken from the library's own reading, because 23 goes in as a signed
        // number and comes back unsigned.
        EXPECT_EQ(read->type(), json::from_cbor(json::to_cbor(v)).type()) << v.dump();
    }
}

TEST(CborReader, ReadsTheFormsOtherWritersUse) {
    // The library's writer does not produce chunked strings or indefinite lengths, so these bytes
    // are spelled out. In "text in chunks", 0x7f opens the string, 0x62 brings two characters,
    // 0x60 is an empty chunk that adds nothing, and 0xff ends it.
    const struct {
        const char* name;
        Bytes bytes;
        json expected;
    } cases[] = {
        {"half 1.0", {0xf9, 0x3c, 0x00}, 1.0},
        {"half smallest subnormal", {0xf9, 0x00, 0x01}, std::ldexp(1.0, -24)},
        {"half -infinity", {0xf9, 0xfc, 0x00}, -std::numeric_limits<double>::infinity()},
        {"single 1.5", {0xfa, 0x3f, 0xc0, 0x00, 0x00}, 1.5},
        {"a length longer than it needs", {0x1b, 0, 0, 0, 0, 0, 0, 0, 5}, 5},
        {"text in chunks", {0x7f, 0x62, 'a', 'b', 0x60, 0x61, 'c', 0xff}, "abc"},
        {"bytes in chunks", {0x5f, 0x41, 0x01, 0x42, 0x02, 0x03, 0xff}, json::binary({1, 2, 3})},
        {"indefinite map and array",
         {0xbf, 0x61, 'k', 0x9f, 0x01, 0x9f, 0xff, 0xff, 0xff},
         {{"k", {1, json::array()}}}},
    };
    for (const auto& c : cases) {
        const auto read = Read(c.bytes);
        ASSERT_TRUE(read.has_value()) << c.name;
        EXPECT_EQ(*read, c.expected) << c.name;
    }
    // NaN is unequal to itself, so it cannot go through the table's EXPECT_EQ.
    const auto nan = Read({0xf9, 0x7e, 0x00});
    ASSERT_TRUE(nan && nan->is_number_float());
    EXPECT_TRUE(std::isnan(nan->get<double>()));
}

TEST(CborReader, RefusesMalformedDataSayingWhereAndWhy) {
    // The offset is mostly that of the item at fault. For the repeated key, the map header is byte
    // 0, the first key bytes 1 and 2 and its value byte 3, so the second key is at 4. A map of 2
    // needs at least 4 bytes, so with 3 left it is refused at byte 1, before any entry.
    const struct {
        Bytes bytes;
        const char* why;
    } cases[] = {
        {{}, "CBOR byte 0: the data ends where an item should start"},
        {{0x19, 0x01}, "CBOR byte 0: the data ends inside an item's header"},
        {{0x1c}, "CBOR byte 0: reserved header byte 0x1c"},
        {{0x1f}, "CBOR byte 0: an indefinite length on an item that has none"},
        {{0xdf}, "CBOR byte 0: an indefinite length on an item that has none"},
        {{0x82, 0x01, 0xff}, "CBOR byte 2: a break outside an indefinite-length item"},
        {{0xf7}, "CBOR byte 0: the simple value 23"},
        {{0xf8, 0x20}, "CBOR byte 0: the simple value 32"},
        {{0x81, 0xd8, 0x20, 0x00}, "CBOR byte 1: a tag"},
        {{0x3b, 0x80, 0, 0, 0, 0, 0, 0, 0}, "CBOR byte 0: a negative integer below the 64-bit"},
        {{0xa1, 0x01, 0x02}, "CBOR byte 1: a map key that is not text"},
        {{0xa2, 0x61, 'a', 0x01, 0x61, 'a', 0x02}, "CBOR byte 4: a map key given twice"},
        {{0xa2, 0x61, 'a', 0x01}, "CBOR byte 1: a map of 2 declared, but only 3 bytes are left"},
        {{0x5f, 0x41, 'a', 0x61, 'b', 0xff}, "CBOR byte 3: a chunk of an indefinite-length"},
        {{0x7f, 0x7f, 0xff, 0xff}, "CBOR byte 1: a chunk of an indefinite-length"},
        {{0x7f, 0x63, 'a'}, "CBOR byte 2: a string chunk of 3 declared, but only 1 byte is left"},
        {{0x9f, 0x01}, "CBOR byte 2: the data ends inside an indefinite-length item"},
        {{0x00, 0x00}, "CBOR byte 1: 1 more bytes follow the value"},
    };
    for (const auto& c : cases) {
        const std::string why = Refusal(c.bytes);
        // Several expected texts are only the start of the message, so the check looks for a part
        // and not for equality.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

TEST(CborReader, NestsAsDeepAsAllowedAndNoDeeper) {
    EXPECT_TRUE(Read(Nested(16)).has_value());
    // Seventeen array headers fill bytes 0 to 16, and the last of them is the first one too deep.
    EXPECT_EQ(Refusal(Nested(17)), "CBOR byte 16: containers nested deeper than 16 levels");
    EXPECT_TRUE(Read(Nested(3), 3).has_value());
    EXPECT_NE(Refusal(Nested(4), 3).find("deeper than 3"), std::string::npos);
    // Far deeper input stops at the bound, not at the end of the stack.
    EXPECT_NE(Refusal(Nested(1'000'000)).find("deeper than 16"), std::string::npos);
    // Maps count as levels too.
    Bytes maps;
    // Each round adds a map of one entry and its empty text key, so the next map becomes that
    // entry's value.
    for (int i = 0; i < 17; ++i)
        maps.insert(maps.end(), {0xa1, 0x60});
    maps.push_back(0x00);
    EXPECT_NE(Refusal(maps).find("deeper than 16"), std::string::npos);
}

} // namespace
