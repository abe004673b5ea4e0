// The inventory: linking stored stacks to configs, look-ups, list operations.

#include "snippets/items/ItemsInventory.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Snippets::Items;

namespace {

// Items and the inventory keep the addresses of these members, so each test declares its Configs
// before the inventory, and it is destroyed after it.
struct Configs {
    Configs() {
        stone.SetAssetName("Stone");
        wood.SetAssetName("Wood");
        pick.SetAssetName("Pickaxe");
        // The only capped config of the three: a Pickaxe stack stops at 1, while stone and wood
        // have no upper bound.
        pick.hasMaxValue = true;
        pick.maxValue = 1.f;
    }
    ItemConfig stone, wood, pick;
    std::vector<ItemConfig*> all() { return {&stone, &wood, &pick}; }
};

Item Stored(const char* id, float count) {
    Item item;
    item.id = id;
    item.count = count;
    return item;
}

TEST(InventoryTest, InitLinksStoredStacksByIdAndAddsAZeroStackForEachNewConfig) {
    Configs configs;
    ItemsInventory inventory;
    // As loaded: ids and counts only; "Gem" has no config any more.
    inventory.itemsToSave = {Stored("Wood", 4.f), Stored("Gem", 2.f)};
    inventory.Init(configs.all());

    // Two stored stacks plus two new ones: Wood finds its config, Gem finds none but stays, and
    // Stone and Pickaxe are added. The assertion ends the test here on a wrong size, because the
    // next line indexes the list.
    ASSERT_EQ(inventory.itemsToSave.size(), 4u);
    EXPECT_EQ(inventory.itemsToSave[0].Config.get(), &configs.wood);
    EXPECT_FLOAT_EQ(inventory["Wood"]->count, 4.f);
    EXPECT_FALSE(inventory["Gem"]->Config); // kept, by its recorded id
    EXPECT_FLOAT_EQ(inventory["Gem"]->count, 2.f);
    for (const char* fresh : {"Stone", "Pickaxe"}) {
        ASSERT_NE(inventory[fresh], nullptr) << fresh;
        EXPECT_FLOAT_EQ(inventory[fresh]->count, 0.f) << fresh;
    }
    EXPECT_EQ(inventory["Pickaxe"]->Config.get(), &configs.pick);
    // The cap of a re-linked config applies at once.
    inventory.Add(Item(&configs.pick, 5.f));
    // The stack starts at 0, and adding 5 stops at the maximum of 1, which shows that Init
    // attached the config and not just its id.
    EXPECT_FLOAT_EQ(inventory["Pickaxe"]->count, 1.f);

    // A second Init with the same configs changes nothing.
    inventory.Init(configs.all());
    // Each config now finds the stack it already has, so no second zero stack is appended.
    EXPECT_EQ(inventory.itemsToSave.size(), 4u);
}

TEST(InventoryTest, LookUpsBeforeInitAndOfUnknownIdsAreErrors) {
    platform::Log log;
    platform::LogCapture capture(log);
    Configs configs;
    ItemsInventory inventory;
    inventory.log = &log;
    EXPECT_EQ(inventory["Stone"], nullptr);
    inventory.Add(Item(&configs.stone, 1.f)); // skipped
    inventory.Init(configs.all());
    EXPECT_EQ(inventory["Iron"], nullptr);
    // The addition made before Init was dropped, not kept for later; otherwise the count would be
    // 1 here.
    EXPECT_FLOAT_EQ(inventory["Stone"]->count, 0.f);
    // One error each for the look-up before Init, the addition before Init and the unknown Iron.
    // The look-up of Stone after Init adds none, and the size must hold before the lines are
    // indexed.
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].text, "Inventory was not initialized");
    EXPECT_EQ(capture.lines()[1].text, "Inventory was not initialized");
    EXPECT_EQ(capture.lines()[2].text, "Item with ID: Iron not found. Check your init function");
    EXPECT_EQ(capture.CountErrors(), 3u);
}

TEST(InventoryTest, ListOperationsApplyEachElementInOrder) {
    Configs configs;
    ItemsInventory inventory;
    inventory.Init(configs.all());
    const std::vector<Item> gathered = {Item(&configs.stone, 3.f), Item(&configs.wood, 2.f),
                                        Item(&configs.stone, 1.f)};
    inventory.Add(gathered);
    // Stone occurs twice in the list, and both entries count: 3 + 1 = 4.
    EXPECT_FLOAT_EQ(inventory["Stone"]->count, 4.f);
    EXPECT_FLOAT_EQ(inventory["Wood"]->count, 2.f);

    const std::vector<Item> recipe = {Item(&configs.stone, 2.f), Item(&configs.wood, 2.f)};
    // Holding exactly the wanted amount is enough: 4 stones cover 2, and 2 wood cover 2.
    EXPECT_TRUE(inventory.IsEnough(recipe));
    inventory.Subtract(recipe);
    EXPECT_FLOAT_EQ(inventory["Stone"]->count, 2.f);
    EXPECT_FLOAT_EQ(inventory["Wood"]->count, 0.f);
    // Stone alone would still do, 2 held for 2 wanted, but wood is at 0, and one short item fails
    // the whole list.
    EXPECT_FALSE(inventory.IsEnough(recipe));
    EXPECT_TRUE(inventory.IsEnough(Item(&configs.stone, 2.f)));
}

TEST(InventoryTest, IsEnoughStopsAtTheFirstShortItemButCollectsEveryMissingOne) {
    platform::Log log;
    platform::LogCapture capture(log);
    Configs configs;
    ItemsInventory inventory;
    inventory.log = &log;
    inventory.Init(configs.all());
    inventory.Add(Item(&configs.wood, 5.f));
    // Has no config, so its id comes from the recorded field; the inventory holds no stack under
    // that id.
    Item unknown;
    unknown.id = "Iron";
    unknown.count = 1.f;
    const std::vector<Item> wanted = {Item(&configs.stone, 1.f), Item(&configs.wood, 5.f), unknown,
                                      Item(&configs.pick, 1.f)};

    EXPECT_FALSE(inventory.IsEnough(wanted));
    EXPECT_EQ(capture.CountErrors(), 0u); // stopped at the stone, before the unknown id

    // Wood is covered, 5 held for 5 wanted, so this old entry can only vanish if the call empties
    // the list before filling it.
    std::vector<Item> missing = {Item(&configs.wood, 9.f)}; // what a caller left in it
    // Unlike the overload without a list, this one goes on past the stone: stone 0 of 1, iron
    // unknown and pickaxe 0 of 1 are reported in the order they were asked for.
    EXPECT_FALSE(inventory.IsEnough(wanted, missing));
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[0].Id(), "Stone");
    EXPECT_EQ(missing[1].Id(), "Iron");
    EXPECT_EQ(missing[2].Id(), "Pickaxe");
    EXPECT_EQ(capture.CountErrors(), 1u); // the unknown id
    // Pointer and length pick out the wood entry alone. It is covered, so the three entries left
    // by the previous call must be gone afterwards.
    EXPECT_TRUE(inventory.IsEnough({&wanted[1], 1}, missing));
    EXPECT_TRUE(missing.empty());
}

} // namespace
