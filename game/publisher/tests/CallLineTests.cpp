// The outbox line of a call: byte for byte the text nlohmann's dump gives the
// same object, for a table of calls and for strings and numbers of every kind.

#include "game/publisher/CallLine.h"
#include "game/publisher/RecordingPublisherSdk.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

using namespace game;

namespace {

std::string Dump(const CallJson& json) {
    // Indent -1 puts everything on one line, and false keeps non-ASCII characters as they are. The
    // replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
    // throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Text(const fmt::memory_buffer& out) {
    return std::string(out.data(), out.size());
}

// Each case describes one call twice, as an SdkCall for nlohmann to dump and as steps on a
// CallLine, and the two texts must match.
TEST(CallLineText, EachCallIsTheDumpOfItsObject) {
    SdkEventData two;
    two.Add("zone_id", "4772088");
    two.Add("resource_type", "stone_block");
    SdkEventData odd;
    odd.Add("quote\"back\\slash", "tab\tnew\nline\x01\x1f\x7f");
    // Three kinds of broken UTF-8: 0xff, which can start no character; 0xc3 followed by a space
    // instead of a continuation byte; and a three-byte character cut off after two bytes at the
    // end of the text.
    odd.Add("\xc3\x84pfel", "bad \xff\xc3 end \xe2\x82");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        SdkCall call;                        // the reference, dumped by nlohmann
        std::function<void(CallLine&)> data; // the same data through the line
        const char* expected = nullptr;      // the text itself, where it is spelled out
    };
    // The values reach the ends of their types: 18446744073709551615 is the largest uint64_t, and
    // INT_MIN and INT_MAX appear as level and seconds, so a narrower type on the way would change
    // the text. Cases that give no seq use 0.
    const Case cases[] = {
        {"no name, level or data",
         {"analyticsInitialize", std::nullopt, std::nullopt, nullptr, 0.25, 1},
         [](CallLine& l) { l.NoData(); },
         R"({"call":"analyticsInitialize","name":null,"level":null,"data":null,"time":0.25,"seq":1})"},
        {"a named event with text data",
         {"customEvent", "buy_first_house", std::nullopt,
          CallJson{{"zone_id", "4772088"}, {"resource_type", "stone_block"}}, 12.5,
          18446744073709551615u},
         [&](CallLine& l) { l.Data(two); },
         R"({"call":"customEvent","name":"buy_first_house","level":null,)"
         R"("data":{"zone_id":"4772088","resource_type":"stone_block"},"time":12.5,)"
         R"("seq":18446744073709551615})"},
        {"a level and empty data",
         {"progressionStart", std::nullopt, -3, CallJson::object(), 0.0},
         [](CallLine& l) { l.Data(SdkEventData{}); },
         R"({"call":"progressionStart","name":null,"level":-3,"data":{},"time":0.0,"seq":0})"},
        {"a number",
         {"interstitialDelay", std::nullopt, std::nullopt, {{"seconds", INT_MAX}}, 1e15},
         [](CallLine& l) { l.Data("seconds", INT_MAX); }},
        {"a negative number",
         {"interstitialDelay", std::nullopt, INT_MIN, {{"seconds", -60}}, 1e-5},
         [](CallLine& l) { l.Data("seconds", -60); }},
        {"a flag",
         {"rewardedShow", "spin_level3", std::nullopt, {{"watched", false}}, 37.0 / 60.0},
         [](CallLine& l) { l.Data("watched", false); }},
        {"escapes and bad UTF-8 in names, keys and values",
         {"adReport", "caf\xc3\xa9 \"x\" \xc0\xaf\xed\xa0\x80", std::nullopt,
          CallJson{{"quote\"back\\slash", "tab\tnew\nline\x01\x1f\x7f"},
                   {"\xc3\x84pfel", "bad \xff\xc3 end \xe2\x82"}},
          -0.0},
         [&](CallLine& l) { l.Data(odd); }},
        {"a time that is no number",
         {"bannerShow", std::nullopt, std::nullopt, nullptr, nan},
         [](CallLine& l) { l.NoData(); }},
        {"a long game",
         {"bannerHide", std::nullopt, std::nullopt, nullptr, 86400.01666666667},
         [](CallLine& l) { l.NoData(); }},
    };
    CallLine line; // one line object for all: each Begin starts afresh
    for (const Case& c : cases) {
        const SdkCall& call = c.call;
        line.Begin(call.call,
                   call.name ? std::optional<std::string_view>(*call.name) : std::nullopt,
                   call.level);
        c.data(line);
        line.End(call.time, call.seq);
        EXPECT_EQ(line.text(), Dump(ToJson(call))) << c.what;
        // The spelled-out text pins the format itself; the comparison above would still pass if
        // ToJson and CallLine changed together.
        if (c.expected) {
            EXPECT_EQ(line.text(), c.expected) << c.what;
        }
        // A NaN time is dumped as null, which CallFromLine cannot read as a double, so that case
        // has no way back.
        if (std::isfinite(call.time)) {
            EXPECT_EQ(Dump(ToJson(CallFromLine(line.text()))), line.text())
                << c.what << ": read back, the same line";
        }
    }
}

TEST(CallLineText, StringsOfAnyBytesAreWrittenAsTheDumpWritesThem) {
    // Bytes at the edges of what UTF-8 and JSON treat specially.
    const unsigned char bytes[] = {0x00, 0x08, 0x1f, '"',  '\\', 'a',  0x7f, 0x80, 0x8f, 0x90,
                                   0x9f, 0xa0, 0xbf, 0xc0, 0xc1, 0xc2, 0xdf, 0xe0, 0xe1, 0xec,
                                   0xed, 0xee, 0xef, 0xf0, 0xf1, 0xf3, 0xf4, 0xf5, 0xff};
    // The fixed seed gives the same texts on each run of a build, so a failure can be repeated.
    std::mt19937 random(20261224);
    // Both ends of the distribution are included, hence the size less one. Length 0 tests the
    // empty string.
    std::uniform_int_distribution<std::size_t> length(0, 9), pick(0, std::size(bytes) - 1);
    fmt::memory_buffer out;
    for (int i = 0; i < 20000; ++i) {
        std::string text(length(random), '\0');
        for (char& c : text)
            c = static_cast<char>(bytes[pick(random)]);
        // AppendJsonString adds to what is there, so the previous text has to go first.
        out.clear();
        AppendJsonString(out, text);
        // ASSERT stops at the first mismatch instead of reporting up to 20000 of them.
        ASSERT_EQ(Text(out), Dump(CallJson(text))) << "bytes: " << ::testing::PrintToString(text);
    }
}

TEST(CallLineText, NumbersHaveTheDumpsDigits) {
    std::mt19937_64 random(60);
    fmt::memory_buffer out;
    // The dump changes from plain digits to an exponent between 123456789012345.0 and 1e15, and
    // between 1e-4 and 1e-5, so both sides of each border are listed. 5e-324 is the smallest
    // positive double, and infinity is dumped as null.
    const double fixed[] = {0.0,
                            -0.0,
                            1.0,
                            0.1,
                            1.0 / 3.0,
                            123456789012345.0,
                            1e15,
                            1e16,
                            1e-4,
                            1e-5,
                            5e-324,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity()};
    for (const double x : fixed) {
        out.clear();
        AppendJsonNumber(out, x);
        EXPECT_EQ(Text(out), CallJson(x).dump()) << x;
    }
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread over all exponents, where a uniform range would give mostly large
        // numbers. About one pattern in 2048 has every exponent bit set, so some ten of the 20000
        // are NaN or infinity.
        const double x = std::bit_cast<double>(random());
        out.clear();
        AppendJsonNumber(out, x);
        ASSERT_EQ(Text(out), CallJson(x).dump()) << x;
    }
}

} // namespace
