#pragma once
// The kinds of resource that grow back, one value per template a
// ResourceRespawnSystem can copy. Written in files by name.

#include "platform/scene/EnumNames.h"

#include <cstddef>
#include <span>

namespace game {

enum class ResourceRespawerType {
    Wood_1 = 0,
    Wood_2 = 1,
    Wood_3 = 2,
    Wood_4 = 3,
    Stone_1 = 4,
    Wheat_1 = 5
};
inline constexpr platform::EnumName<ResourceRespawerType> kResourceRespawerTypeNames[] = {
    {ResourceRespawerType::Wood_1, "Wood_1"},   {ResourceRespawerType::Wood_2, "Wood_2"},
    {ResourceRespawerType::Wood_3, "Wood_3"},   {ResourceRespawerType::Wood_4, "Wood_4"},
    {ResourceRespawerType::Stone_1, "Stone_1"}, {ResourceRespawerType::Wheat_1, "Wheat_1"}};
constexpr std::span<const platform::EnumName<ResourceRespawerType>>
EnumNames(ResourceRespawerType) {
    return kResourceRespawerTypeNames;
}
inline constexpr std::size_t kResourceRespawerTypeCount = std::size(kResourceRespawerTypeNames);

} // namespace game
