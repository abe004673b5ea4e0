#pragma once
// Hack: the developer's shortcuts, for debug controls.
//
//   DestroyAllResource  removes every one-time resource of the scene (every
//                       object with a ResourceDeSpawner, switched off ones too)
//                       and records each as broken in the player record, as a
//                       real break does: a later start removes them again, and
//                       the locks waiting for them hear that they went.
//   OpenAll             completes and records every buy zone of the scene
//                       (switched off ones too) without payment, as
//                       BuyZoneController::BuyHack does.
//
// Both need the framework's player record; without one they log an error and
// do nothing. DestroyAllResource records every id first and saves once, so
// the removals (at the end of the frame) find their ids recorded and save
// nothing more; a crash between the two leaves resources that a start removes.

#include "platform/core/Component.h"

#include <cstddef>

namespace game {

class Hack : public platform::Component {
public:
    // How many resources went; 0 without a player record.
    std::size_t DestroyAllResource();
    // How many zones were completed; 0 without a player record.
    std::size_t OpenAll();
};

} // namespace game
