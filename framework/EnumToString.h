#pragma once
// The name of an enumeration value for logs and files; "?" for a value the
// enumeration's name table does not list.

#include "platform/scene/EnumNames.h"

#include <string_view>

namespace Corvane {

template <platform::NamedEnum E> std::string_view ToString(E value) {
    const std::string_view name = platform::EnumToName(value);
    return name.empty() ? "?" : name;
}

} // namespace Corvane
