/*
 * Keeps the stacks in a vector and finds them through a map from id to position, which Init
 * rebuilds from the vector. Adds, subtracts and checks all reach a stack through the indexer, so
 * Init has to run first. When the indexer returns null, an add or subtract changes nothing and a
 * check answers false.
 */
#include "snippets/items/ItemsInventory.h"

#include "platform/core/Log.h"

namespace Snippets::Items {

void ItemsInventory::Init(std::span<ItemConfig* const> configs) {
    items.emplace();
    // Positions are stored rather than pointers, because the emplace_back below may move the
    // stacks.
    for (std::size_t i = 0; i < itemsToSave.size(); ++i)
        items->emplace(itemsToSave[i].Id(), i);
    for (ItemConfig* config : configs) {
        if (!config) continue;
        if (auto found = items->find(config->Id()); found != items->end()) {
            itemsToSave[found->second].SetConfig(config);
        } else {
            // The position is taken before the stack is appended, so size() is the index it will
            // get.
            items->emplace(config->Id(), itemsToSave.size());
            itemsToSave.emplace_back(config, 0.f);
        }
    }
    // Done last, so that stacks made just above get the log as well.
    for (Item& stack : itemsToSave)
        stack.log = log;
}

Item* ItemsInventory::operator[](std::string_view id) {
    if (!items) {
        ItemsLog(log).Error("Inventory was not initialized");
        return nullptr;
    }
    const auto found = items->find(id);
    if (found == items->end()) {
        ItemsLog(log).Error("Item with ID: {} not found. Check your init function", id);
        return nullptr;
    }
    return &itemsToSave[found->second];
}

void ItemsInventory::Add(const Item& item) {
    if (Item* stack = (*this)[item.Id()]) stack->Add(item);
}

void ItemsInventory::Add(std::span<const Item> list) {
    for (const Item& item : list)
        Add(item);
}

void ItemsInventory::Subtract(const Item& item) {
    if (Item* stack = (*this)[item.Id()]) stack->Subtract(item);
}

void ItemsInventory::Subtract(std::span<const Item> list) {
    for (const Item& item : list)
        Subtract(item);
}

bool ItemsInventory::IsEnough(const Item& item) {
    const Item* stack = (*this)[item.Id()];
    return stack && stack->CompareCount(item);
}

bool ItemsInventory::IsEnough(std::span<const Item> list) {
    for (const Item& item : list)
        if (!IsEnough(item)) return false;
    // An empty list counts as covered.
    return true;
}

bool ItemsInventory::IsEnough(std::span<const Item> list, std::vector<Item>& missingItems) {
    missingItems.clear();
    for (const Item& item : list)
        if (!IsEnough(item)) missingItems.push_back(item);
    return missingItems.empty();
}

} // namespace Snippets::Items
