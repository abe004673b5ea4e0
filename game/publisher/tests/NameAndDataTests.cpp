// The SDK's naming style and the values that events carry.

#include "game/publisher/EventData.h"
#include "game/publisher/NameConversion.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace game;

namespace {

TEST(SdkName, UpperCaseLettersBecomeUnderscoreAndLowerCaseAndLeadingUnderscoresGo) {
    const std::pair<const char*, const char*> cases[] = {
        {"LevelStart", "level_start"},
        {"upgrade_Wood_1", "upgrade__wood_1"}, // the double underscore stays
        {"tutorial_started ", "tutorial_started "},
        {"first_game_launch", "first_game_launch"},
        {"HTTPCode", "h_t_t_p_code"},
        {"__Lead", "lead"},      // the text's own leading underscores go too
        {"a__B  c", "a___b  c"}, // inner underscores and spaces pass through
        {"Tail_", "tail_"},      // only leading ones are removed
        {"___", ""},
        {"", ""},
        {"42Zone", "42_zone"},
        {"\xc3\x84pfel Z", "\xc3\x84pfel _z"}, // bytes of other letters are copied
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ToSdkName(text), expected) << '"' << text << '"';
}

TEST(EventPairValue, KeepsTheTextOfAValueOfAnyKindAndNoneForNull) {
    EXPECT_EQ(EventPair("n", 3).value, "3");
    EXPECT_EQ(EventPair("n", std::int64_t{-12}).value, "-12");
    EXPECT_EQ(EventPair("f", 1.5f).value, "1.5");
    EXPECT_EQ(EventPair("b", true).value, "true");
    EXPECT_EQ(EventPair("s", "Wood").value, "Wood");
    EXPECT_EQ(EventPair("s", std::string_view("Stone")).value, "Stone");
    EXPECT_FALSE(EventPair("z", nullptr).value.has_value());
    EXPECT_FALSE(EventPair("z", static_cast<const char*>(nullptr)).value.has_value());
    EXPECT_EQ(EventPair("z", nullptr).text(), "") << "a null value reads as empty text";
}

TEST(SdkEventDataObject, KeepsKeysInTheOrderAddedAndAReusedKeyTakesTheNewValueInPlace) {
    SdkEventData data;
    data.Add("b", "1");
    data.Add("a", "2");
    data.Add("b", "3");
    ASSERT_EQ(data.entries().size(), 2u);
    EXPECT_EQ(data.entries()[0], (SdkEventData::Entry{"b", "3"}));
    EXPECT_EQ(data.entries()[1], (SdkEventData::Entry{"a", "2"}));
}

} // namespace
