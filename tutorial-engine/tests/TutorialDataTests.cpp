// The stored form of tutorial progress: written compact, read back only when it
// is exactly that form and within the decoder's bounds.

#include "tutorial-engine/TutorialData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Snippets::Tutorial;

TEST(TutorialDataText, IsCompactJsonWithTheOneMemberInCompletionOrder) {
    EXPECT_EQ(ToText({}), R"({"CompletedNodes":[]})");
    // The repeated "B" stays and nothing is sorted: the text mirrors the list entry by entry.
    EXPECT_EQ(ToText({{"B", "A", "B"}}), R"({"CompletedNodes":["B","A","B"]})");
    // Keys are JSON strings, whatever they hold.
    const TutorialData odd{{"quote\" back\\ slash", "line\nbreak", "\xc3\xa9t\xc3\xa9"}};
    std::string why;
    // Goes through both directions, so an escape that is written but not undone on reading fails
    // here.
    EXPECT_EQ(FromText(ToText(odd), why), odd) << why;
}

TEST(TutorialDataText, IsWrittenAsTheJsonLibraryWritesItIntoTheRoomGiven) {
    const TutorialData cases[] = {
        {},
        {{"FirstArea", "StoneBankUpgrade", ""}},
        {{"quote\" back\\ slash /", "\b\f\n\r\t", std::string("nul\0\x01\x1f\x7f", 8)}},
        {{"\xc3\xa9t\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8c\xb3"}}, // UTF-8 kept as it is
        {{"ok", "\xff", "\xc3", "\xed\xa0\x80", "\xc0\xaf"}},        // not UTF-8: replaced
    };
    std::string out;
    out.reserve(TextBytesAtMost(5, 16));
    // A write that outgrew the reserve would move the buffer, so its address is kept to compare at
    // the end.
    const char* const room = out.data();
    for (const TutorialData& data : cases) {
        nlohmann::json json = nlohmann::json::object();
        json["CompletedNodes"] = data.CompletedNodes;
        // The arguments ask for one compact line, leave non-ASCII characters unescaped and put
        // U+FFFD in place of invalid UTF-8, where the default handler would throw.
        const std::string expected =
            json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        EXPECT_EQ(ToText(data), expected);
        // The same string takes each case in turn, so text left over from a longer case would show
        // up in the comparison.
        ToText(data, out);
        EXPECT_EQ(out, expected);
    }
    ToText(cases[2], out);
    EXPECT_EQ(out.data(), room) << "written into the room reserved";
    EXPECT_LE(ToText(cases[2]).size(), TextBytesAtMost(3, 8));
}

TEST(TutorialDataText, ReadsTheFormItWritesAndWhiteSpaceAroundIt) {
    std::string why;
    EXPECT_EQ(FromText(R"({"CompletedNodes":["N1","N2"]})", why), (TutorialData{{"N1", "N2"}}));
    EXPECT_EQ(FromText(" {\n \"CompletedNodes\" : [ \"N1\" ] }\n", why), (TutorialData{{"N1"}}));
    EXPECT_EQ(FromText(R"({"CompletedNodes":[]})", why), TutorialData{});
}

TEST(TutorialDataText, RefusesEverythingElseWithAReason) {
    // Bounds this tight let short texts break each one: three keys against two, or "abcde" with 5
    // bytes against 4.
    TutorialDataLimits small;
    small.maxTextBytes = 64;
    small.maxNodes = 2;
    small.maxKeyBytes = 4;
    struct Case {
        std::string text;
        const char* reason;
    };
    // Some texts break more than one rule, and the reason shows which is found first. The last has
    // a key of 60 bytes, over the key bound of 4, but is refused for its size: 20 bytes before the
    // key, 60 in it and 3 after make 83, over 64.
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"CompletedNodes\":[\"N1\"]", "not JSON"},
        {"{\"CompletedNodes\":[\"\xff\"]}", "not JSON"}, // not UTF-8
        {"{\"CompletedNodes\":[1e999]}", "not JSON"},    // beyond double range
        {"[\"N1\"]", "not a JSON object but array"},
        {"null", "not a JSON object but null"},
        {"{}", "exactly one member"},
        {R"({"CompletedNodes":[],"Extra":1})", "exactly one member"},
        {R"({"completednodes":[]})", "exactly one member"},
        {R"({"CompletedNodes":"N1"})", "\"CompletedNodes\" is string, not an array"},
        {R"({"CompletedNodes":["N1",2]})", "\"CompletedNodes\"[1] is number, not a string"},
        {R"({"CompletedNodes":[["N1"]]})", "\"CompletedNodes\"[0] is array"},
        {R"({"CompletedNodes":[[[[["N1"]]]]]})", "nest deeper than 4 levels"},
        {R"({"CompletedNodes":["a","b","c"]})", "holds 3 keys, more than the 2"},
        {R"({"CompletedNodes":["abcde"]})", "[0] is 5 bytes long, more than the 4"},
        {"{\"CompletedNodes\":[\"" + std::string(60, 'a') + "\"]}", "more than the 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_FALSE(FromText(c.text, why, small).has_value());
        // Only part of the message is matched, so the wording around it may change.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(TutorialDataText, ADeepTextIsRefusedBeforeTheJsonLibraryRecursesIntoIt) {
    // A million arrays are opened and one is closed, so the text is not valid JSON either.
    // Expecting the nesting reason instead of "not JSON" pins the depth check ahead of the parse.
    const std::string deep = "{\"CompletedNodes\":" + std::string(1'000'000, '[') + "]";
    std::string why;
    EXPECT_FALSE(FromText(deep, why).has_value());
    EXPECT_NE(why.find("nest deeper"), std::string::npos) << why;
}
