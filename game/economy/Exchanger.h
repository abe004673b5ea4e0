#pragma once
// Exchanger: an automatic wheat seller. Each swap, when the player holds at
// least the configuration's `Reduce` wheat, sends a decorative wheat piece from
// the character to `endTarget`, takes `Reduce` wheat and then credits `Add`
// money (the credit saves, after the wheat is gone). Short of wheat a swap
// does nothing, and so does a swap whose `Add` the money counter cannot take
// whole (near its 32-bit top). Its ExchangerTrigger decides when swaps happen.

#include "game/economy/ExchangerConfiguration.h"

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/scene/AssetRef.h"

namespace Corvane {
class GameData;
}

namespace game {

class Exchanger : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::SceneObject> endTarget; // where the swapped wheat flies
    platform::AssetRef<ExchangerConfiguration> exchangerConfiguration;

    // One swap (see above).
    void SwapResource();

private:
    Corvane::GameData* Data() const; // the running game's shared references
};

} // namespace game
