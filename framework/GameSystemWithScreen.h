#pragma once
// GameSystemWithScreen: a system that works with one screen, given to it by
// injection (the UI manager registers screens by class).
//
//     class ShopSystem : public GameSystemWithScreen<ShopSystem, ShopScreen> {};

#include "framework/GameSystem.h"

namespace Corvane {

template <class Self, class Screen> class GameSystemWithScreen : public GameSystemOf<Self> {
protected:
    Injected<Screen> screen{this};
};

} // namespace Corvane
