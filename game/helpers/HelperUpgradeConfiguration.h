#pragma once
// The upgrade ladders of the helper upgrade station: per harvesting kind, the
// money price of each level in order. A ladder's length is the number of
// levels that can be bought; level n means its first n entries are bought.

#include "framework/IInjectable.h"
#include "framework/ResourceTypes.h"

#include "platform/scene/EnumNames.h"

#include <cstdint>
#include <span>
#include <vector>

namespace game::helpers {

// Names the helpers of each kind; its values only seed the level record (each
// keyed by the AttackType of the same number).
enum class HelperType : std::int32_t { Farmer = 0, Feller = 1, Miner = 2 };
inline constexpr platform::EnumName<HelperType> kHelperTypeNames[] = {
    {HelperType::Farmer, "Farmer"}, {HelperType::Feller, "Feller"}, {HelperType::Miner, "Miner"}};
constexpr std::span<const platform::EnumName<HelperType>> EnumNames(HelperType) {
    return kHelperTypeNames;
}

// One level of one kind.
struct HelperConstructor {
    std::int32_t Price = 0; // money
};

// The ladder of one kind (HelperType is an AttackType, as the records are stored).
struct HelperUpgradeConstructor {
    Corvane::AttackType HelperType = Corvane::AttackType::Wood;
    std::vector<HelperConstructor> HelperConstructors; // one per level, in order
};

class HelperUpgradeConfiguration : public Corvane::ConfigurationAsset {
public:
    std::vector<HelperUpgradeConstructor> helperUpgradeConstructors;
};

} // namespace game::helpers
