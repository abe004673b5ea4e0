#pragma once
// What one exchanger swap trades: `Reduce` wheat for `Add` money.

#include "framework/IInjectable.h"

#include <cstdint>

namespace game {

class ExchangerConfiguration : public Corvane::ConfigurationAsset {
public:
    std::int32_t Reduce = 0; // wheat taken per swap
    std::int32_t Add = 0;    // money given per swap
};

} // namespace game
