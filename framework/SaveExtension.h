#pragma once
// SaveExtension: a value stored under a key of the preference store.
//
// Stored form, outermost first: one text entry under the key; the standard
// Base64 text of a byte array; the bytes are the CBOR form of the value's fields
// by name (nlohmann::json's to_json/from_json for T). A field absent from the
// stored form is told apart from an empty one.
//
// Save does not ask the store to flush; the store commits each set itself.
// Saving often (the player record is saved on every credited piece) is cheap
// when the caller keeps a Buffers between saves: a type with a WriteCbor
// (found by argument-dependent lookup) is written straight to CBOR, then to
// Base64, both into the kept buffers, and the store binds the text where it
// lies; once the buffers have grown to the record's size nothing is allocated.
// Other types go through their JSON object.
//
// Reading is bounded, since the store is outside data: a text longer than
// Limits::maxTextBytes is not decoded, the CBOR is read by Cbor::Read (nesting
// and declared lengths bounded, nothing thrown), and every error of the
// libraries used is caught. A stored entry that cannot be read (too long, not
// text, not Base64, not CBOR, or a field whose value does not fit it) must not
// cost the player their progress: Load then keeps the entry as it is under a
// backup key (RecordBackup::KeepAside), logs one error naming the key and what
// was wrong, and returns the default value. No entry: the default value, and
// nothing is written.
//
// Store is any store with GetEntry, SetEntry and SetString (the engine's
// platform::PreferenceStore).

#include "framework/Base64.h"
#include "framework/CborReader.h"
#include "framework/CborWriter.h"
#include "framework/RecordFields.h"

#include "platform/core/Log.h"
#include "platform/prefs/RecordBackup.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {
// Where unreadable records are kept aside (shared with other readers of the store).
namespace RecordBackup = platform::RecordBackup;
} // namespace Corvane

namespace Corvane::SaveExtension {

// Bounds on a stored text that is read back; a text beyond them is unreadable.
struct Limits {
    // Characters of Base64 text. A player record with four counters, every helper
    // level and 100,000 ids in its lists takes about 700 KB.
    std::size_t maxTextBytes = std::size_t{1} << 20;
    // Lists and records inside one another (the player record nests three deep).
    int maxDepth = 16;
};

template <class Store>
concept EntryStore = requires(Store& s, const Store& c, std::string_view key,
                              const platform::PreferenceEntry& entry) {
    { c.GetEntry(key) } -> std::same_as<std::optional<platform::PreferenceEntry>>;
    {static_cast<bool>(s.SetEntry(key, entry))};
    {static_cast<bool>(s.SetString(key, key))};
};

// What a save writes through: the CBOR bytes, then their text. Kept between
// saves, they keep their capacity.
struct Buffers {
    std::vector<std::uint8_t> bytes;
    std::string text;
};

// A type that writes its own CBOR with WriteCbor(Cbor::Writer&, const T&).
template <class T>
concept WritesCbor = requires(Cbor::Writer& out, const T& value) {
    WriteCbor(out, value);
};

// The stored text of `value`, written into `buffers`; valid until they change.
template <class T> std::string_view ToText(const T& value, Buffers& buffers) {
    buffers.bytes.clear();
    if constexpr (WritesCbor<T>) {
        Cbor::Writer out(buffers.bytes);
        WriteCbor(out, value);
    } else {
        nlohmann::json::to_cbor(nlohmann::json(value), buffers.bytes);
    }
    // Room for a record that grows a little (a counter passing 255, one more id)
    // without growing the text again.
    const std::size_t size = Base64::EncodedSize(buffers.bytes.size());
    if (buffers.text.capacity() < size) buffers.text.reserve(2 * size);
    Base64::EncodeInto(buffers.bytes, buffers.text);
    return buffers.text;
}

// The stored text of `value`.
template <class T> std::string ToText(const T& value) {
    Buffers buffers;
    return std::string(ToText(value, buffers));
}

// The value of a stored text; none (with the reason in `why`) when it cannot be read.
template <class T>
std::optional<T> FromText(std::string_view text, std::string& why, const Limits& limits = {}) {
    if (text.size() > limits.maxTextBytes) {
        why = "its text is " + std::to_string(text.size()) + " bytes long, more than the " +
              std::to_string(limits.maxTextBytes) + " a record may take";
        return std::nullopt;
    }
    try {
        const auto bytes = Base64::Decode(text);
        if (!bytes) {
            why = "not Base64 text";
            return std::nullopt;
        }
        std::string cbor;
        const auto fields = Cbor::Read(*bytes, limits.maxDepth, cbor);
        if (!fields) {
            why = "not a binary record: " + cbor;
            return std::nullopt;
        }
        return fields->template get<T>();
    } catch (const RecordFields::FieldError& e) {
        why = e.what();
    } catch (const nlohmann::json::exception& e) {
        why = std::string("fields of the wrong shape: ") + e.what();
    } catch (const std::bad_alloc&) {
        why = "memory ran out while reading it";
    } catch (const std::length_error&) {
        why = "memory ran out while reading it";
    }
    return std::nullopt;
}

// Stores `value` under `key`, replacing any earlier entry, writing through
// `buffers`. False when the store refused (it has logged why).
template <EntryStore Store, class T>
bool Save(Store& store, const T& value, std::string_view key, Buffers& buffers) {
    return static_cast<bool>(store.SetString(key, ToText(value, buffers)));
}

// The same with buffers for this save only.
template <EntryStore Store, class T> bool Save(Store& store, const T& value, std::string_view key) {
    Buffers buffers;
    return Save(store, value, key, buffers);
}

// The value under `key`; `defaultValue` when there is none (nothing is written)
// or when it cannot be read (then the entry is kept under a backup key).
template <EntryStore Store, class T>
T Load(Store& store, platform::Log& log, std::string_view key, T defaultValue,
       const Limits& limits = {}) {
    const std::optional<platform::PreferenceEntry> entry = store.GetEntry(key);
    if (!entry) return defaultValue;
    std::string why;
    if (entry->type == platform::PreferenceEntry::Type::Text) {
        if (auto value = FromText<T>(entry->bytes, why, limits)) return std::move(*value);
    } else {
        why = std::string("it is stored as ") + platform::Describe(entry->type) + ", not as text";
    }
    RecordBackup::KeepAside(store, log, "SaveExtension", key, *entry, why);
    return defaultValue;
}

} // namespace Corvane::SaveExtension
