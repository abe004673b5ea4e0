/*
 * Converts two enumerations to and from names through arrays in which a name's position is the
 * enumerator's numeric value. An unknown name gives an empty optional, and a value outside the
 * array gives "?".
 */
#include "framework/ResourceTypes.h"

#include <array>

namespace Corvane {

namespace {
constexpr std::array<std::string_view, kResourceTypeCount> kResourceNames = {"Wood", "Money",
                                                                             "Stone", "Wheat"};
// No Money here, so positions differ from the array above: Stone is 1 in this one and 2 in that
// one.
constexpr std::array<std::string_view, kAttackTypeCount> kAttackNames = {"Wood", "Stone", "Wheat"};

template <class E, std::size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
    // Exact match, case included: "wood" finds nothing.
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}
template <std::size_t N>
std::string_view Name(const std::array<std::string_view, N>& names, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? names[static_cast<std::size_t>(i)] : "?";
}
} // namespace

std::string_view ToString(ResourceType type) {
    return Name(kResourceNames, static_cast<int>(type));
}
std::string_view ToString(AttackType type) {
    return Name(kAttackNames, static_cast<int>(type));
}
std::optional<ResourceType> ResourceTypeFromName(std::string_view name) {
    return FromName<ResourceType>(kResourceNames, name);
}
std::optional<AttackType> AttackTypeFromName(std::string_view name) {
    return FromName<AttackType>(kAttackNames, name);
}

} // namespace Corvane
