#pragma once
// The price of a buy zone: a configuration asset of price lines, several zones
// may share one. The line order is the order in which the price is checked,
// charged and shown on the purchase panel.

#include "framework/IInjectable.h"
#include "framework/ResourceTypes.h"

#include <cstdint>
#include <vector>

namespace game {

// One line of a price: pay `AmountResource` of `ResourceType`.
struct BlockPriceConfiguration {
    Corvane::ResourceType ResourceType = Corvane::ResourceType::Wood;
    std::int32_t AmountResource = 0;

    bool operator==(const BlockPriceConfiguration&) const = default;
};

class PriceConfiguration : public Corvane::ConfigurationAsset {
public:
    std::vector<BlockPriceConfiguration> PriceConfigurations;
};

} // namespace game
