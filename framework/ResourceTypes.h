#pragma once
// Shared enumerations and the resource amount record used across the game.
// Enumerations are written in files by name.

#include "framework/EnumToString.h"

#include "platform/scene/EnumNames.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Corvane {

// The four counters, prices and rewards.
enum class ResourceType { Wood = 0, Money = 1, Stone = 2, Wheat = 3 };
inline constexpr platform::EnumName<ResourceType> kResourceTypeNames[] = {
    {ResourceType::Wood, "Wood"},
    {ResourceType::Money, "Money"},
    {ResourceType::Stone, "Stone"},
    {ResourceType::Wheat, "Wheat"}};
constexpr std::span<const platform::EnumName<ResourceType>> EnumNames(ResourceType) {
    return kResourceTypeNames;
}

// What a tool, helper, car or resource object is for; key of helper upgrade levels.
enum class AttackType { Wood = 0, Stone = 1, Wheat = 2 };
inline constexpr platform::EnumName<AttackType> kAttackTypeNames[] = {
    {AttackType::Wood, "Wood"}, {AttackType::Stone, "Stone"}, {AttackType::Wheat, "Wheat"}};
constexpr std::span<const platform::EnumName<AttackType>> EnumNames(AttackType) {
    return kAttackTypeNames;
}

// A resource and an amount: a counter of the player record, a price or reward line.
struct ResourceConfiguration {
    Corvane::ResourceType ResourceType = Corvane::ResourceType::Wood;
    std::int32_t AmountResource = 0;

    bool operator==(const ResourceConfiguration&) const = default;
};

} // namespace Corvane
