#pragma once
// The stored form of an inventory, read and written through SaveExtension
// (Base64 text of CBOR, see framework/SaveExtension.h):
//
//     {"itemsToSave": [{"id": "Stone", "count": 3.0}, ...]}
//
// Reading is strict and bounded, since the store is outside data. A record is
// refused as a whole (SaveExtension then keeps it aside and the game starts a
// new inventory) when its text is longer than kInventoryLimits allows, nests
// deeper, holds more than kMaxStacks stacks, an id longer than kMaxIdBytes, two
// stacks of one id, a count that is not a finite number within float range, or a
// field of the wrong type. Fields it does not know are passed over; a missing
// "itemsToSave" is an empty inventory.

#include "snippets/items/ItemsInventory.h"

#include "framework/SaveExtension.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Snippets::Items {

// An inventory holds a stack per item config the game has had (Init adds one
// for each new config and never removes any), so these are far above any item
// list a designer writes.
inline constexpr std::size_t kMaxStacks = 4096;
inline constexpr std::size_t kMaxIdBytes = 128;
// 4096 stacks with the longest ids take about 800 KB of text.
inline constexpr Corvane::SaveExtension::Limits kInventoryLimits{.maxTextBytes = 1024 * 1024,
                                                                 .maxDepth = 8};

void to_json(nlohmann::json& out, const ItemsInventory& inventory);
// Throws RecordFields::FieldError (or a nlohmann::json exception) for a record
// it refuses; SaveExtension catches both.
void from_json(const nlohmann::json& in, ItemsInventory& inventory);

// The inventory of a stored text; none, with the reason in `why`, when it is refused.
std::optional<ItemsInventory> ReadInventory(std::string_view text, std::string& why);

} // namespace Snippets::Items
