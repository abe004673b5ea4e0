#pragma once
// SaveExtension: a value stored under a key of the preference store.
//
// Stored form, outermost first: one string entry under the key; the standard
// Base64 text of a byte array; the bytes are the CBOR form of the value's fields
// by name (nlohmann::json's to_json/from_json for T). A field absent from the
// stored form is told apart from an empty one.
//
// Save does not ask the store to flush; the store commits each set itself.
//
// A stored entry that cannot be read (not Base64, not CBOR, or fields of the
// wrong shape) must not cost the player their progress silently: Load then keeps
// the unreadable text under a backup key ("<key>.unreadable", numbered when that
// is taken), logs an error naming that key, and returns the default value.
//
// Store is any store with HasKey, GetString and SetString (the engine's
// platform::PreferenceStore).

#include "framework/Base64.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Corvane::SaveExtension {

template <class Store>
concept StringStore = requires(Store& s, std::string_view key) {
    { s.HasKey(key) } -> std::convertible_to<bool>;
    { s.GetString(key) } -> std::convertible_to<std::string>;
    {static_cast<bool>(s.SetString(key, key))};
};

// The stored text of `value`.
template <class T> std::string ToText(const T& value) {
    const nlohmann::json fields = value;
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(fields);
    return Base64::Encode(bytes);
}

// The value of a stored text; none (with the reason in `why`) when it cannot be read.
template <class T> std::optional<T> FromText(std::string_view text, std::string& why) {
    const auto bytes = Base64::Decode(text);
    if (!bytes) {
        why = "not Base64 text";
        return std::nullopt;
    }
    const nlohmann::json fields = nlohmann::json::from_cbor(*bytes, true, false);
    if (fields.is_discarded()) {
        why = "not a binary record";
        return std::nullopt;
    }
    try {
        return fields.get<T>();
    } catch (const nlohmann::json::exception& e) {
        why = std::string("fields of the wrong shape: ") + e.what();
        return std::nullopt;
    }
}

// Stores `value` under `key`, replacing any earlier entry. False when the store
// refused (it has logged why).
template <StringStore Store, class T>
bool Save(Store& store, const T& value, std::string_view key) {
    return static_cast<bool>(store.SetString(key, ToText(value)));
}

// The value under `key`; `defaultValue` when there is none (nothing is written)
// or when it cannot be read (then the text is kept under a backup key).
template <StringStore Store, class T>
T Load(Store& store, platform::Log& log, std::string_view key, T defaultValue) {
    if (!store.HasKey(key)) return defaultValue;
    const std::string text = store.GetString(key);
    std::string why;
    if (auto value = FromText<T>(text, why)) return std::move(*value);

    std::string backup = std::string(key) + ".unreadable";
    for (int n = 2; store.HasKey(backup); ++n)
        backup = std::string(key) + ".unreadable." + std::to_string(n);
    if (static_cast<bool>(store.SetString(backup, text)))
        log.Error(
            "SaveExtension: the record under \"{}\" cannot be read ({}); a new record is used "
            "and the unreadable text is kept under \"{}\"",
            key, why, backup);
    else
        log.Error(
            "SaveExtension: the record under \"{}\" cannot be read ({}), and keeping it under "
            "\"{}\" failed; a new record is used",
            key, why, backup);
    return defaultValue;
}

} // namespace Corvane::SaveExtension
