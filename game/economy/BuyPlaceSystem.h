#pragma once
// BuyPlaceSystem: every buy zone of the scene, in the order they are restored.
// At its OnInit it gives the player record its list of bought zones when it
// lacks one, then initialises each zone in list order; a zone whose id is
// recorded is completed at once, without charge, save or events. Ids recorded
// for no zone of the scene are ignored.
//
// It also reports scene set-up faults, once, at start: two zones sharing an id
// (buying one would restore the other) and prices longer than the zone's panel
// has price blocks (the lines beyond would not be shown).

#include "framework/GameSystem.h"

#include "platform/core/Handle.h"

#include <vector>

namespace game {

class BuyZoneController;

class BuyPlaceSystem : public Corvane::GameSystemOf<BuyPlaceSystem> {
public:
    // --- Designer field.
    std::vector<platform::Handle<BuyZoneController>> buyZoneControllers;

    void OnInit() override;

private:
    void ReportSetupFaults() const;
};

} // namespace game
