#pragma once
// Enumerations are written in files by name. An enumeration declares its names
// with a function `EnumNames(E)`, found by argument-dependent lookup, next to the
// enumeration itself:
//
//     enum class ResourceType { Wood = 0, Money = 1, Stone = 2, Wheat = 3 };
//     inline constexpr platform::EnumName<ResourceType> kResourceTypeNames[] = {
//         {ResourceType::Wood, "Wood"}, {ResourceType::Money, "Money"},
//         {ResourceType::Stone, "Stone"}, {ResourceType::Wheat, "Wheat"}};
//     constexpr std::span<const platform::EnumName<ResourceType>> EnumNames(ResourceType) {
//         return kResourceTypeNames;
//     }
//
// A field of an enumeration without such a function does not compile.

#include <concepts>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace platform {

template <class E> struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <NamedEnum E> std::span<const EnumName<E>> EnumNameTable() {
    return EnumNames(E{});
}

// The name of a value; empty when the value has none.
template <NamedEnum E> std::string_view EnumToName(E value) {
    for (const auto& entry : EnumNameTable<E>())
        if (entry.value == value) return entry.name;
    return {};
}

// The value of a name (exact spelling); nothing when no value has that name.
template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNameTable<E>())
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

} // namespace platform
