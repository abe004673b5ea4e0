#pragma once
// Item: a stack of one kind of item, a count with a change event.
//
// Arithmetic:
//   Add(n)       count + n, clamped to 0 ... maxValue when the config has a cap;
//                then OnValueChanged(count).
//   Subtract(n)  when n is more than the count: an error line, nothing changes;
//                otherwise count - n (never below 0), then OnValueChanged(count).
//   CompareCount(n)   n <= count.
// The forms that take another stack first check that both are of the same item
// (their ids); when not they log an error and do nothing (CompareCount: false).
//
// The id is recorded from the config (SetConfig) and stored with the count, so
// that a stored stack can be linked to its config again by id after loading.
//
// Errors go to `log` (the inventory's, or the engine's for stacks a scene set);
// without one, to a log of the process that writes to standard error.

#include "snippets/items/ItemConfig.h"

#include "platform/core/Event.h"
#include "platform/scene/AssetRef.h"

#include <string>

namespace platform {
class Log;
}

namespace Snippets::Items {

class Item {
public:
    Item() = default;
    explicit Item(ItemConfig* config) { SetConfig(config); }
    Item(ItemConfig* config, float count) : count(count) { SetConfig(config); }
    // A copy is the same stack of the same item; it has no subscribers.
    Item(const Item& other)
        : Config(other.Config), id(other.id), count(other.count), log(other.log) {}
    Item& operator=(const Item& other);

    platform::AssetRef<ItemConfig> Config;
    std::string id; // recorded from the config
    float count = 0.f;
    platform::Event<float> OnValueChanged; // the new count
    platform::Log* log = nullptr;          // where errors go

    // The config's id while a config is set; otherwise the recorded id.
    const std::string& Id() const { return Config ? Config->Id() : id; }
    void SetConfig(ItemConfig* config);

    void Add(float amount);
    void Add(const Item& other);
    void Subtract(float amount);
    void Subtract(const Item& other);
    bool CompareCount(float amount) const { return amount <= count; }
    bool CompareCount(const Item& other) const;

    // For scene files: the config as an asset reference (sets it with SetConfig).
    platform::AssetRef<ItemConfig> ConfigRef() const { return Config; }
    void SetConfigRef(platform::AssetRef<ItemConfig> config) { SetConfig(config.get()); }

private:
    bool SameItem(const Item& other) const;
};

// `log`, or the process's fallback log when it is null.
platform::Log& ItemsLog(platform::Log* log);

} // namespace Snippets::Items
