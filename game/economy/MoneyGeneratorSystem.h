#pragma once
// MoneyGeneratorSystem: the scene's list of money generators. The generators
// run by themselves; the list lets the game and the driver find them.

#include "game/economy/MoneyGenerator.h"

#include "framework/GameSystem.h"

#include "platform/core/Handle.h"

#include <vector>

namespace game {

class MoneyGeneratorSystem : public Corvane::GameSystemOf<MoneyGeneratorSystem> {
public:
    // --- Designer field.
    std::vector<platform::Handle<MoneyGenerator>> generators;
};

} // namespace game
