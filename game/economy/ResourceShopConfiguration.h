#pragma once
// The shop's prices: for each resource it buys, how many units make one coin.
// Several shops may share one asset.

#include "framework/IInjectable.h"
#include "framework/ResourceTypes.h"

#include <cstdint>
#include <vector>

namespace game {

// `ResourceAmount` units of `ResourceType` are worth one unit of money.
struct ResourceShopPriceConfiguration {
    Corvane::ResourceType ResourceType = Corvane::ResourceType::Wood;
    std::int32_t ResourceAmount = 0;

    bool operator==(const ResourceShopPriceConfiguration&) const = default;
};

class ResourceShopConfiguration : public Corvane::ConfigurationAsset {
public:
    std::vector<ResourceShopPriceConfiguration> ResourceShopPriceConfigurations;

    // Units per coin of the first line of `type`; 0 when no line names it.
    std::int32_t PriceOf(Corvane::ResourceType type) const {
        for (const ResourceShopPriceConfiguration& line : ResourceShopPriceConfigurations)
            if (line.ResourceType == type) return line.ResourceAmount;
        return 0;
    }
};

} // namespace game
