#pragma once
// Shared enumerations and the resource amount record used across the game.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvane {

// The four counters, prices and rewards.
enum class ResourceType { Wood = 0, Money = 1, Stone = 2, Wheat = 3 };
inline constexpr int kResourceTypeCount = 4;

// What a tool, helper, car or resource object is for; key of helper upgrade levels.
enum class AttackType { Wood = 0, Stone = 1, Wheat = 2 };
inline constexpr int kAttackTypeCount = 3;

// A resource and an amount: a counter of the player record, a price or reward line.
struct ResourceConfiguration {
    Corvane::ResourceType ResourceType = Corvane::ResourceType::Wood;
    std::int32_t AmountResource = 0;

    bool operator==(const ResourceConfiguration&) const = default;
};

std::string_view ToString(ResourceType type);
std::string_view ToString(AttackType type);
std::optional<ResourceType> ResourceTypeFromName(std::string_view name);
std::optional<AttackType> AttackTypeFromName(std::string_view name);

} // namespace Corvane
