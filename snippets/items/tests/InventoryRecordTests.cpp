// The stored form of an inventory: what goes out comes back, and what cannot be
// read is refused as a whole, with a reason.

#include "snippets/items/InventoryRecord.h"

#include "framework/Base64.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Snippets::Items;
using nlohmann::json;

namespace {

// The stored text of any JSON value, as a save would write it.
std::string TextOf(const json& value) {
    // Encodes as CBOR and then Base64. Starting from plain JSON lets a test store records that a
    // real inventory would not write, such as one with no count.
    const std::vector<std::uint8_t> bytes = json::to_cbor(value);
    return Corvane::Base64::Encode(bytes);
}

// Both parts are JSON values, so a case can pass a wrong type, such as a number for the id.
json Stack(json id, json count) {
    return {{"id", std::move(id)}, {"count", std::move(count)}};
}

// Covers a stack with a config and one with a recorded id only; the negative count must come back
// as it was, not clamped to 0.
TEST(InventoryRecordTest, ASavedInventoryReadsBackWithItsStacksInOrder) {
    ItemConfig stone;
    stone.SetAssetName("Stone");
    ItemsInventory saved;
    saved.itemsToSave = {Item(&stone, 2.5f)};
    saved.itemsToSave.emplace_back().id = "Gem"; // a stack with no config, by recorded id
    saved.itemsToSave.back().count = -1.f;

    std::string why;
    const auto loaded = ReadInventory(Corvane::SaveExtension::ToText(saved), why);
    ASSERT_TRUE(loaded) << why;
    ASSERT_EQ(loaded->itemsToSave.size(), 2u);
    EXPECT_EQ(loaded->itemsToSave[0].id, "Stone");
    EXPECT_FLOAT_EQ(loaded->itemsToSave[0].count, 2.5f);
    EXPECT_FALSE(loaded->itemsToSave[0].Config); // linked again by Init
    EXPECT_EQ(loaded->itemsToSave[1].id, "Gem");
    EXPECT_FLOAT_EQ(loaded->itemsToSave[1].count, -1.f);
    // Reading does not build the index, so the inventory still needs Init before its stacks can be
    // looked up.
    EXPECT_FALSE(loaded->items);
    // Reading it again writes the same text.
    EXPECT_EQ(Corvane::SaveExtension::ToText(*loaded), Corvane::SaveExtension::ToText(saved));
}

TEST(InventoryRecordTest, ARecordWithoutStacksIsAnEmptyInventory) {
    // The list may be absent or empty, and an unknown key beside it does not make the record
    // unreadable.
    for (const json& value : {json::object(), json{{"itemsToSave", json::array()}},
                              json{{"itemsToSave", json::array()}, {"later", 3}}}) {
        std::string why;
        const auto loaded = ReadInventory(TextOf(value), why);
        ASSERT_TRUE(loaded) << value.dump() << ": " << why;
        EXPECT_TRUE(loaded->itemsToSave.empty());
    }
}

// Each case has its own defect, and the reason must be a part of the message, so rewording a
// message means updating the table.
TEST(InventoryRecordTest, WhatCannotBeReadIsRefusedWithTheReason) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    json many = json::array();
    // The <= makes one stack more than the limit allows.
    for (std::size_t i = 0; i <= kMaxStacks; ++i)
        many.push_back(Stack("item" + std::to_string(i), 1));
    // Wraps an empty array twenty times. The text is well-formed CBOR, but it must be refused
    // while decoding, before the list is looked at.
    json deep = json::array();
    for (int i = 0; i < 20; ++i)
        deep = json::array({deep});

    // 1e39 is finite as a double but beyond the largest float, about 3.4e38, so it must fail for
    // its range and not as infinite. For the repeated id, the message names the second Stone, at
    // index 2.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not Base64", "not*base64", "not Base64 text"},
        {"not CBOR", Corvane::Base64::Encode(std::vector<std::uint8_t>{0xff, 0x00}),
         "not a binary record"},
        {"not an object", TextOf(json::array()), "the inventory"},
        {"a list that is not a list", TextOf({{"itemsToSave", 3}}), "itemsToSave"},
        {"a stack that is not an object", TextOf({{"itemsToSave", {1}}}), "itemsToSave[0]"},
        {"a stack without its count", TextOf({{"itemsToSave", {{{"id", "Stone"}}}}}),
         "itemsToSave[0].count\" is missing"},
        {"a stack without its id", TextOf({{"itemsToSave", {{{"count", 1}}}}}),
         "itemsToSave[0].id\" is missing"},
        {"an id that is a number", TextOf({{"itemsToSave", {Stack(7, 1)}}}), "itemsToSave[0].id"},
        {"a count that is text", TextOf({{"itemsToSave", {Stack("Stone", "3")}}}), "not a number"},
        {"a count that is a boolean", TextOf({{"itemsToSave", {Stack("Stone", true)}}}),
         "not a number"},
        {"a NaN count", TextOf({{"itemsToSave", {Stack("Stone", nan)}}}), "finite"},
        {"an infinite count", TextOf({{"itemsToSave", {Stack("Stone", -inf)}}}), "finite"},
        {"a count beyond float", TextOf({{"itemsToSave", {Stack("Stone", 1e39)}}}), "float range"},
        {"an id held twice",
         TextOf({{"itemsToSave", {Stack("Stone", 1), Stack("Wood", 1), Stack("Stone", 2)}}}),
         "itemsToSave[2].id"},
        {"a long id", TextOf({{"itemsToSave", {Stack(std::string(kMaxIdBytes + 1, 'x'), 1)}}}),
         "bytes an id may take"},
        {"too many stacks", TextOf({{"itemsToSave", many}}), "more than the 4096"},
        {"nested too deep", TextOf({{"itemsToSave", deep}}), "not a binary record"},
        {"too long a text", std::string(kInventoryLimits.maxTextBytes + 1, 'A'), "bytes long"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a reason left by one case cannot satisfy the next.
        std::string why;
        EXPECT_FALSE(ReadInventory(c.text, why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

// Ties the limits together: with the most stacks and the longest ids, the text must still be
// within maxTextBytes. Raising kMaxStacks or kMaxIdBytes alone can make this fail, and a full
// inventory could then be saved but not read back.
TEST(InventoryRecordTest, TheLargestInventoryAllowedFitsTheTextBound) {
    ItemsInventory largest;
    for (std::size_t i = 0; i < kMaxStacks; ++i) {
        std::string id(kMaxIdBytes, 'x');
        // Writes the number over the start of the filler, which keeps the length at the limit and
        // the ids distinct: 1 gives "1xx..." and 12 gives "12x...". Repeated ids would be refused.
        id.replace(0, std::to_string(i).size(), std::to_string(i));
        largest.itemsToSave.emplace_back().id = id;
        // The lowest finite float, at the edge of the range a count may have.
        largest.itemsToSave.back().count = -std::numeric_limits<float>::max();
    }
    std::string why;
    const auto loaded = ReadInventory(Corvane::SaveExtension::ToText(largest), why);
    ASSERT_TRUE(loaded) << why;
    EXPECT_EQ(loaded->itemsToSave.size(), kMaxStacks);
}

} // namespace
