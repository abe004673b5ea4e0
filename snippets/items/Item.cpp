/*
 * Changes a stack's count and announces each change through its event. The forms that take another
 * stack go through SameItem, then pass its count to the forms that take an amount, which keeps
 * limits and notification in one place.
 */
#include "snippets/items/Item.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Snippets::Items {

platform::Log& ItemsLog(platform::Log* log) {
    static platform::Log fallback;
    return log ? *log : fallback;
}

// The event is left out: the target keeps its own subscribers, and they are not told of the new
// count.
Item& Item::operator=(const Item& other) {
    Config = other.Config;
    id = other.id;
    count = other.count;
    log = other.log;
    return *this;
}

// A null config clears the reference but keeps the recorded id, so the stack can still be
// identified.
void Item::SetConfig(ItemConfig* config) {
    Config = platform::AssetRef<ItemConfig>(config);
    if (config) id = config->Id();
}

void Item::Add(float amount) {
    count += amount;
    // With a cap of 10, adding 5 to 8 gives 10. The event fires even when clamping leaves the
    // count unchanged.
    if (Config && Config->hasMaxValue) count = std::clamp(count, 0.f, Config->maxValue);
    OnValueChanged.Invoke(count);
}

void Item::Subtract(float amount) {
    if (amount > count) {
        ItemsLog(log).Error(
            "You are trying to Subtract count that is bigger than count of this item. Consider "
            "using CompareCount() method before any Subtract operations. This ussue adressed to "
            "the item with id: <color=orange>{}</color>",
            Id());
        return;
    }
    count = std::max(0.f, count - amount);
    OnValueChanged.Invoke(count);
}

bool Item::SameItem(const Item& other) const {
    if (Id() == other.Id()) return true;
    ItemsLog(log).Error("You are trying to make math operation between two items with different "
                        "type.<color=orange>{}</color> and <color=orange>{}</color>",
                        Id(), other.Id());
    return false;
}

void Item::Add(const Item& other) {
    if (SameItem(other)) Add(other.count);
}

void Item::Subtract(const Item& other) {
    if (SameItem(other)) Subtract(other.count);
}

bool Item::CompareCount(const Item& other) const {
    return SameItem(other) && CompareCount(other.count);
}

} // namespace Snippets::Items
