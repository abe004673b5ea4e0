// A stack's arithmetic: caps, refused subtractions, stacks of different items.

#include "snippets/items/Item.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Snippets::Items;

namespace {

// Items keep the address of their config, so the result has to be stored in a local that outlives
// them. Without `capped` the maximum has no effect: the Wood config below has a maximum of 0 and
// still reaches 13.
ItemConfig MakeConfig(const char* name, bool capped = false, float max = 0.f) {
    ItemConfig config;
    config.SetAssetName(name);
    config.hasMaxValue = capped;
    config.maxValue = max;
    return config;
}

TEST(ItemTest, AddingClampsACappedStackToZeroAndItsMaximumOnly) {
    ItemConfig capped = MakeConfig("Stone", true, 10.f);
    ItemConfig free = MakeConfig("Wood");
    const struct {
        ItemConfig* config;
        float start, amount, expected;
    } cases[] = {
        {&capped, 8.f, 5.f, 10.f},  // past the cap stops at it
        {&capped, 10.f, 0.f, 10.f}, // at the cap stays
        {&capped, 2.f, -5.f, 0.f},  // a negative addition stops at 0
        {&capped, 2.f, 0.5f, 2.5f}, // fractions are counts too
        {&free, 8.f, 5.f, 13.f},    // no cap: no upper bound
        {&free, 2.f, -5.f, -3.f},   // ... and no lower one
    };
    for (const auto& c : cases) {
        // A new item for each case, with the start value set before anyone subscribes, so only the
        // addition can be heard.
        Item item(c.config, c.start);
        std::vector<float> heard;
        item.OnValueChanged.Subscribe([&](float v) { heard.push_back(v); });
        item.Add(c.amount);
        EXPECT_FLOAT_EQ(item.count, c.expected)
            << c.config->Id() << " " << c.start << "+" << c.amount;
        // Exactly one notification per addition, carrying the count after clamping: 8 + 5 reports
        // 10, not 13. Adding 0 at the cap is reported too, although the count stays the same.
        EXPECT_EQ(heard, std::vector<float>{c.expected});
    }
}

TEST(ItemTest, SubtractingMoreThanHeldIsAnErrorAndChangesNothing) {
    platform::Log log;
    platform::LogCapture capture(log);
    ItemConfig stone = MakeConfig("Stone");
    Item item(&stone, 2.f);
    item.log = &log;
    int changes = 0;
    item.OnValueChanged.Subscribe([&](float) { ++changes; });
    item.Subtract(3.f);
    EXPECT_FLOAT_EQ(item.count, 2.f);
    // A refused subtraction raises no event, so listeners hear only of subtractions that were
    // applied.
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, platform::LogLevel::Error);
    EXPECT_EQ(capture.lines()[0].text,
              "You are trying to Subtract count that is bigger than count of this item. Consider "
              "using CompareCount() method before any Subtract operations. This ussue adressed "
              "to the item with id: <color=orange>Stone</color>");

    item.Subtract(2.f); // all of it: allowed, down to 0
    EXPECT_FLOAT_EQ(item.count, 0.f);
    EXPECT_EQ(changes, 1);
    // The comparison asks whether at least the given amount is held: an empty stack covers 0 but
    // not 0.1.
    EXPECT_TRUE(item.CompareCount(0.f));
    EXPECT_FALSE(item.CompareCount(0.1f));
}

TEST(ItemTest, StacksOfDifferentItemsDoNotMix) {
    platform::Log log;
    platform::LogCapture capture(log);
    ItemConfig stone = MakeConfig("Stone");
    ItemConfig wood = MakeConfig("Wood");
    Item stones(&stone, 5.f);
    // Only the stack that the operations are called on gets the log; its errors are expected
    // there, and the other operand needs none.
    stones.log = &log;
    const Item woods(&wood, 1.f);
    // The stack being operated on is named first, the operand second.
    const std::string error = "You are trying to make math operation between two items with "
                              "different type.<color=orange>Stone</color> and "
                              "<color=orange>Wood</color>";
    stones.Add(woods);
    stones.Subtract(woods);
    EXPECT_FALSE(stones.CompareCount(woods));
    EXPECT_FLOAT_EQ(stones.count, 5.f);
    // One error from each of the three calls. The comparison logs as well as returning false,
    // although 5 is more than 1, because the ids differ.
    ASSERT_EQ(capture.CountErrors(), 3u);
    for (const auto& line : capture.lines())
        EXPECT_EQ(line.text, error);

    // The same item: the other stack's count is applied.
    const Item two(&stone, 2.f);
    stones.Add(two);
    EXPECT_FLOAT_EQ(stones.count, 7.f);
    stones.Subtract(two);
    EXPECT_FLOAT_EQ(stones.count, 5.f);
    EXPECT_TRUE(stones.CompareCount(two));
    // Still the three from the mixed calls: operations on matching items log nothing.
    EXPECT_EQ(capture.CountErrors(), 3u);
}

TEST(ItemTest, TheIdIsTheConfigsOnceSetAndTheRecordedOneWithout) {
    ItemConfig stone = MakeConfig("Stone");
    Item stored;
    stored.id = "Stone";
    EXPECT_EQ(stored.Id(), "Stone");
    EXPECT_FALSE(stored.Config);
    stored.SetConfig(&stone);
    EXPECT_EQ(stored.Config.get(), &stone);
    // Id() reads the name through the config pointer, so a rename shows at once, with no further
    // call on the item.
    stone.SetAssetName("Granite"); // renamed: the config decides, and is recorded again when set
    EXPECT_EQ(stored.Id(), "Granite");
    // Setting the same config again is not a no-op: it refreshes the recorded id, which is what
    // identifies the stack when it has no config.
    stored.SetConfig(&stone);
    EXPECT_EQ(stored.id, "Granite");
}

TEST(ItemTest, ACopyIsTheSameStackWithoutItsListeners) {
    ItemConfig stone = MakeConfig("Stone");
    Item item(&stone, 3.f);
    int heard = 0;
    item.OnValueChanged.Subscribe([&](float) { ++heard; });
    Item copy = item;
    EXPECT_EQ(copy.Id(), "Stone");
    EXPECT_FLOAT_EQ(copy.count, 3.f);
    // Raises the event of the copy, which has no subscribers; the listener on the original stays
    // at 0.
    copy.Add(1.f);
    EXPECT_EQ(heard, 0);
    item = copy;
    item.Add(1.f);
    // The one notification comes from the addition, which takes the count from 4 to 5; the
    // assignment that brought it from 3 to 4 raised nothing.
    EXPECT_EQ(heard, 1); // assignment keeps the target's own listeners
}

} // namespace
