/*
 * Turns JSON values into checked C++ values. Each reader tests the JSON type first and passes a
 * mismatch to Refuse, which builds its message through Describe and throws, so the code after a
 * check can rely on the type. The two integer readers share Fits, which reports failure without
 * throwing. Text, Array and Object return references into the JSON they were given, so that JSON
 * must outlive the result.
 */
#include "framework/RecordFields.h"

#include <fmt/format.h>

#include <limits>

namespace Corvane::RecordFields {

namespace {
// Enough of a string to recognise it in a log line.
constexpr std::size_t kShownCharacters = 40;

// Whether `value` is an integer (a boolean or a float is not) in the 32-bit range.
bool Fits(const nlohmann::json& value, std::int32_t& out) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned values are tested first because is_number_integer is true for them as well. Read as
    // a signed 64-bit number, 18446744073709551615 would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < kMin || v > kMax) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return false;
}
} // namespace

std::string Describe(const nlohmann::json& value) {
    using T = nlohmann::json::value_t;
    switch (value.type()) {
    case T::null:
        return "null";
    case T::boolean:
        return value.get<bool>() ? "true" : "false";
    case T::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case T::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case T::number_float:
        return fmt::format("{}", value.get<double>());
    case T::string: {
        const std::string& text = value.get_ref<const std::string&>();
        std::string shown = "\"";
        for (std::size_t i = 0; i < text.size() && i < kShownCharacters; ++i)
            shown += text[i] >= 0x20 && text[i] < 0x7f && text[i] != '"' ? text[i] : '?';
        // The dots stand outside the closing quote, apart from the stored text: 40 bytes end in a
        // plain quote, 41 are cut and marked.
        shown += text.size() > kShownCharacters ? "\"..." : "\"";
        return shown;
    }
    case T::array:
        return "a list";
    case T::object:
        return "a record";
    case T::binary:
        return "a byte string";
    case T::discarded:
        break;
    }
    return "nothing";
}

void Refuse(const nlohmann::json& value, std::string_view field, std::string_view expected) {
    throw FieldError(fmt::format("field \"{}\" is {}, {}", field, Describe(value), expected));
}

bool Bool(const nlohmann::json& value, std::string_view field) {
    if (!value.is_boolean()) Refuse(value, field, "not true or false");
    return value.get<bool>();
}

std::int32_t Int32(const nlohmann::json& value, std::string_view field) {
    std::int32_t out = 0;
    // An unsigned value counts as an integer here too, so 3000000000 is "beyond the 32-bit range",
    // while 2.5 or true is "not a whole number".
    if (!Fits(value, out))
        Refuse(value, field,
               value.is_number_integer() ? "beyond the 32-bit range" : "not a whole number");
    return out;
}

std::vector<std::int32_t> Int32List(const nlohmann::json& value, std::string_view field) {
    const auto& items = Array(value, field);
    std::vector<std::int32_t> out(items.size());
    // Fits writes straight into the element's slot. When it fails, Int32 repeats the same test on
    // the same value and so throws; the third element of "ids" is reported as "ids[2]".
    for (std::size_t i = 0; i < items.size(); ++i)
        // The element's name is made only when it is refused.
        if (!Fits(items[i], out[i])) Int32(items[i], fmt::format("{}[{}]", field, i));
    return out;
}

const std::string& Text(const nlohmann::json& value, std::string_view field) {
    if (!value.is_string()) Refuse(value, field, "not text");
    return value.get_ref<const std::string&>();
}

const nlohmann::json::array_t& Array(const nlohmann::json& value, std::string_view field) {
    if (!value.is_array()) Refuse(value, field, "not a list");
    return value.get_ref<const nlohmann::json::array_t&>();
}

const nlohmann::json::object_t& Object(const nlohmann::json& value, std::string_view field) {
    if (!value.is_object()) Refuse(value, field, "not a record of named fields");
    return value.get_ref<const nlohmann::json::object_t&>();
}

} // namespace Corvane::RecordFields
