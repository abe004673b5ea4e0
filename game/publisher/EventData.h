#pragma once
// The data that goes with an analytics event.
//
// EventPair: one optional (key, value) pair a caller hands the bridge; a call
// takes up to three and skips absent ones. The value may be of any kind and is
// kept as its text; a null value has none.
//
// SdkEventData: the SDK's event-data object, text values under text keys in the
// order they were added; adding a key that is already there replaces its value.

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace game {

struct EventPair {
    std::string key;
    std::optional<std::string> value; // none: a null value

    EventPair(std::string k, std::string_view v) : key(std::move(k)), value(std::string(v)) {}
    EventPair(std::string k, const char* v) : key(std::move(k)) {
        if (v) value = std::string(v);
    }
    EventPair(std::string k, std::nullptr_t) : key(std::move(k)) {}
    EventPair(std::string k, bool v) : key(std::move(k)), value(v ? "true" : "false") {}
    template <class T>
    requires(std::integral<T> || std::floating_point<T>) EventPair(std::string k, T v)
        : key(std::move(k)), value(fmt::format("{}", v)) {}

    // The value's text; empty for a null value.
    std::string_view text() const { return value ? std::string_view(*value) : std::string_view(); }
};

using OptionalPair = std::optional<EventPair>;

class SdkEventData {
public:
    using Entry = std::pair<std::string, std::string>;

    void Add(std::string key, std::string value);
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    bool operator==(const SdkEventData&) const = default;

private:
    std::vector<Entry> entries_;
};

} // namespace game
