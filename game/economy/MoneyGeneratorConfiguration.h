#pragma once
// MoneyGeneratorConfiguration: what one kind of money-producing house yields.

#include "framework/IInjectable.h"

#include <cstdint>

namespace game {

class MoneyGeneratorConfiguration : public Corvane::ConfigurationAsset {
public:
    std::int32_t Amount = 0; // money in each stack
    float Timer = 0.f;       // seconds for the ring to fill once
};

} // namespace game
