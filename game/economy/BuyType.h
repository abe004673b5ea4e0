#pragma once
// BuyType: what a buy zone offers. It picks the picture on the purchase panel
// and nothing else; what a purchase does lies wholly in the zone's object lists.

#include "platform/scene/EnumNames.h"

#include <cstdint>
#include <span>

namespace game {

enum class BuyType : std::int32_t {
    Wood = 0,
    Axe = 1,
    WheatDestroyer = 2,
    Bank = 3,
    Upgrade = 4,
    Shop = 5,
    Character = 6,
    CarStone = 7,
    CarWheat = 8,
    CarWood = 9
};
inline constexpr platform::EnumName<BuyType> kBuyTypeNames[] = {
    {BuyType::Wood, "Wood"},
    {BuyType::Axe, "Axe"},
    {BuyType::WheatDestroyer, "WheatDestroyer"},
    {BuyType::Bank, "Bank"},
    {BuyType::Upgrade, "Upgrade"},
    {BuyType::Shop, "Shop"},
    {BuyType::Character, "Character"},
    {BuyType::CarStone, "CarStone"},
    {BuyType::CarWheat, "CarWheat"},
    {BuyType::CarWood, "CarWood"}};
constexpr std::span<const platform::EnumName<BuyType>> EnumNames(BuyType) {
    return kBuyTypeNames;
}

} // namespace game
