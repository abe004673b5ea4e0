#pragma once
// ItemsInventory: stacks of items by id, saved and loaded as one record.
//
// `itemsToSave` is the stored form, the stacks in the order they were made.
// Init(configs) links it to the item configs: `items` is built from the stacks
// by id; a config whose id has a stack is applied to it again, and a config
// without one gets a new stack of 0 (added to both). Stacks stay where they are
// after Init, so a pointer to one (from the indexer) is good until the next Init.
//
// Operations by stack look the inventory's stack up by the other's id and apply
// the stack operation (Item.h); the list forms do it for each element in order.
// IsEnough(list) is false at the first element not covered; the form with
// `missingItems` checks them all and collects the uncovered ones.
//
// Errors (an inventory not initialised, an id it does not hold) are logged to
// `log` and the operation is skipped.

#include "snippets/items/Item.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class Log;
}

namespace Snippets::Items {

// Lets the map of stacks be searched with a string_view.
struct ItemIdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
};

class ItemsInventory {
public:
    using Index = std::unordered_map<std::string, std::size_t, ItemIdHash, std::equal_to<>>;

    std::vector<Item> itemsToSave;
    // id -> index into itemsToSave; none until Init.
    std::optional<Index> items;
    platform::Log* log = nullptr; // where errors go; Init hands it to the stacks

    void Init(std::span<ItemConfig* const> configs);

    // The stack of `id`, or nullptr (logged) when there is none or before Init.
    Item* operator[](std::string_view id);

    void Add(const Item& item);
    void Add(std::span<const Item> list);
    void Subtract(const Item& item);
    void Subtract(std::span<const Item> list);
    bool IsEnough(const Item& item);
    bool IsEnough(std::span<const Item> list);
    bool IsEnough(std::span<const Item> list, std::vector<Item>& missingItems);
};

} // namespace Snippets::Items
