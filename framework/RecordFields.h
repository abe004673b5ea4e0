#pragma once
// RecordFields: strict reading of a stored record's fields. A value is taken
// only when it has the field's type and fits it; anything else throws FieldError
// naming the field and what it holds, so a damaged record is refused as a whole
// rather than loaded with changed values (a fraction cut, a 64-bit number
// wrapped to 32 bits, a boolean read as 1).
//
// `field` names the value for the error, as a path from the record:
// "level", "ResourceConfigurations[2].AmountResource".

#include "platform/scene/EnumNames.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::RecordFields {

class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool Bool(const nlohmann::json& value, std::string_view field);
// An integer (not a float, not a boolean) within the 32-bit signed range.
std::int32_t Int32(const nlohmann::json& value, std::string_view field);
std::vector<std::int32_t> Int32List(const nlohmann::json& value, std::string_view field);
const std::string& Text(const nlohmann::json& value, std::string_view field);
const nlohmann::json::array_t& Array(const nlohmann::json& value, std::string_view field);
const nlohmann::json::object_t& Object(const nlohmann::json& value, std::string_view field);

// "field" is <what the value is>, <what it should be>.
[[noreturn]] void Refuse(const nlohmann::json& value, std::string_view field,
                         std::string_view expected);
// The value as an error shows it: a number or boolean as written, a string
// quoted (shortened, printable ASCII only), other kinds by name.
std::string Describe(const nlohmann::json& value);

// The enumeration value named by a text value; `kind` is what the names name.
template <platform::NamedEnum E>
E Enum(const nlohmann::json& value, std::string_view field, std::string_view kind) {
    const auto named = platform::EnumFromName<E>(Text(value, field));
    if (!named) Refuse(value, field, std::string("not ") + std::string(kind));
    return *named;
}

} // namespace Corvane::RecordFields
