#pragma once
// PreferenceEntry: one stored value exactly as the store holds it, its storage
// class and its content. For code that must keep a value it cannot use as it is
// (a damaged record kept aside under another key), whatever type it was
// written with.

#include <cstdint>
#include <string>

namespace platform {

struct PreferenceEntry {
    // SQLite's storage classes.
    enum class Type { Null, Integer, Float, Text, Blob };

    Type type = Type::Null;
    std::int64_t integer = 0; // for Integer
    double real = 0.0;        // for Float
    std::string bytes;        // for Text and Blob: the content, byte for byte

    bool operator==(const PreferenceEntry&) const = default;
};

// "an integer", "a BLOB", ... for messages.
inline const char* Describe(PreferenceEntry::Type type) {
    switch (type) {
    case PreferenceEntry::Type::Null:
        return "NULL";
    case PreferenceEntry::Type::Integer:
        return "an integer";
    case PreferenceEntry::Type::Float:
        return "a floating-point number";
    case PreferenceEntry::Type::Text:
        return "text";
    case PreferenceEntry::Type::Blob:
        return "a BLOB";
    }
    return "a value of unknown type";
}

} // namespace platform
