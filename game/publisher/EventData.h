#pragma once
// The data that goes with an analytics event.
//
// EventPair: one optional (key, value) pair a caller hands the bridge; a call
// takes up to three and skips absent ones. The value may be of any kind and is
// kept as its text; a null value has none.
//
// SdkEventData: the SDK's event-data object, text values under text keys in the
// order they were added; adding a key that is already there replaces its value.
// It holds views in fixed storage, so making one allocates nothing.

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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
    using Entry = std::pair<std::string_view, std::string_view>;
    // More than any call of the game sends (an ad report: four pairs and three
    // parameters).
    static constexpr std::size_t kCapacity = 8;

    // The texts are viewed, not copied: they must outlive the data, which is
    // made for one call. False (and nothing added) when kCapacity different
    // keys are there already.
    bool Add(std::string_view key, std::string_view value);
    std::span<const Entry> entries() const { return {entries_.data(), count_}; }
    bool empty() const { return count_ == 0; }
    bool operator==(const SdkEventData& other) const;

private:
    std::array<Entry, kCapacity> entries_{};
    std::size_t count_ = 0;
};

} // namespace game
