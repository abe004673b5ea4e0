/*
 * Converts an inventory to and from its JSON record. Writing takes only ids and counts; reading
 * checks the list's size first, then each stack in turn, and throws at the first one that breaks a
 * rule. ReadInventory adds the text decoding and its limits on top, and turns a refusal into an
 * empty optional.
 */
#include "snippets/items/InventoryRecord.h"

#include "framework/RecordFields.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

namespace Snippets::Items {

namespace RF = Corvane::RecordFields;

namespace {
// The range is checked as a double, before narrowing: 1e39 is finite as a double but lies beyond
// the largest float, about 3.4e38.
float Count(const nlohmann::json& value, const std::string& field) {
    if (!value.is_number()) RF::Refuse(value, field, "not a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        RF::Refuse(value, field, "not a finite number within float range");
    return static_cast<float>(v);
}
} // namespace

void to_json(nlohmann::json& out, const ItemsInventory& inventory) {
    nlohmann::json stacks = nlohmann::json::array();
    for (const Item& item : inventory.itemsToSave)
        stacks.push_back({{"id", item.Id()}, {"count", item.count}});
    out = {{"itemsToSave", std::move(stacks)}};
}

void from_json(const nlohmann::json& in, ItemsInventory& inventory) {
    const auto& fields = RF::Object(in, "the inventory");
    // Clearing first means that a record without a list gives an empty inventory rather than
    // leaving the old stacks in place.
    inventory = ItemsInventory();
    const auto list = fields.find("itemsToSave");
    if (list == fields.end()) return;
    const auto& stacks = RF::Array(list->second, "itemsToSave");
    // Checked before the reserve below, so that the record cannot dictate how much memory is set
    // aside.
    if (stacks.size() > kMaxStacks)
        throw RF::FieldError("\"itemsToSave\" holds " + std::to_string(stacks.size()) +
                             " stacks, more than the " + std::to_string(kMaxStacks) +
                             " an inventory may have");
    // Holds views, so the id strings they point at must stay alive until the loop ends.
    std::unordered_set<std::string_view> seen;
    inventory.itemsToSave.reserve(stacks.size());
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        const std::string at = "itemsToSave[" + std::to_string(i) + "]";
        const auto& stack = RF::Object(stacks[i], at);
        const auto id = stack.find("id");
        const auto count = stack.find("count");
        if (id == stack.end()) throw RF::FieldError("\"" + at + ".id\" is missing");
        if (count == stack.end()) throw RF::FieldError("\"" + at + ".count\" is missing");
        const std::string& text = RF::Text(id->second, at + ".id");
        if (text.size() > kMaxIdBytes)
            RF::Refuse(id->second, at + ".id",
                       "longer than the " + std::to_string(kMaxIdBytes) + " bytes an id may take");
        if (!seen.insert(text).second)
            RF::Refuse(id->second, at + ".id", "the id of an earlier stack too");
        // Config stays unset here, so Id() returns the recorded text until the stack is linked to
        // a config.
        Item item;
        item.id = text;
        item.count = Count(count->second, at + ".count");
        inventory.itemsToSave.push_back(std::move(item));
    }
}

std::optional<ItemsInventory> ReadInventory(std::string_view text, std::string& why) {
    return Corvane::SaveExtension::FromText<ItemsInventory>(text, why, kInventoryLimits);
}

} // namespace Snippets::Items
