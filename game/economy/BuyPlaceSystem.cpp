/*
 * Connects the scene's listed buy zones with the player's record when the game starts. OnInit
 * readies the list of bought ids, has ReportSetupFaults log what is wrong with the set-up, then
 * initialises the zones in list order, which completes those already bought. The report changes
 * nothing: a zone with a fault is still initialised. Handles that lead to no zone are skipped in
 * both loops.
 */
#include "game/economy/BuyPlaceSystem.h"

#include "game/economy/BuyZoneController.h"
#include "game/economy/BuyZoneUI.h"

#include "platform/core/Engine.h"

#include <unordered_map>

namespace game {

void BuyPlaceSystem::OnInit() {
    // Has to come first, because the reservation below dereferences the list.
    player->EnsureBoughtZones();
    // Room for every zone of the scene, so a purchase appends its id without
    // growing the list on the heap mid-game.
    player->BuyPlayerSaveId->reserve(player->BuyPlayerSaveId->size() + buyZoneControllers.size());
    ReportSetupFaults();
    for (const auto& h : buyZoneControllers)
        if (BuyZoneController* zone = h.get()) zone->Initialize(game.get(), player.get());
}

// The price checks run per zone, so a price used by two zones is reported for both; a zone without
// a price or panel skips the checks that need it.
void BuyPlaceSystem::ReportSetupFaults() const {
    std::unordered_map<std::int32_t, const BuyZoneController*> byId;
    for (const auto& h : buyZoneControllers) {
        const BuyZoneController* zone = h.get();
        if (!zone) continue;
        // emplace keeps the first zone of an id, so of three sharing one, the second and the third
        // are each reported against the first.
        const auto [it, fresh] = byId.emplace(zone->id, zone);
        if (!fresh)
            engine().log().Error("BuyPlaceSystem: the zones '{}' and '{}' share the id {}; "
                                 "buying one would restore the other at the next start",
                                 it->second->object().Path(), zone->object().Path(), zone->id);
        const PriceConfiguration* price = zone->priceConfiguration.get();
        if (const BlockPriceConfiguration* repeated =
                price ? BuyZoneController::RepeatedLine(*price) : nullptr)
            engine().log().Error("BuyPlaceSystem: the price '{}' of zone '{}' lists {} on more "
                                 "than one line; the zone asks for and charges their sum",
                                 price->assetName(), zone->object().Path(),
                                 platform::EnumToName(repeated->ResourceType));
        const BuyZoneUI* panel = zone->buyZoneUI.get();
        // For example, a price of three lines on a panel with two blocks is logged, as the third
        // would stay unseen.
        if (price && panel &&
            price->PriceConfigurations.size() > panel->buyZoneUIConstructors.size())
            engine().log().Error("BuyPlaceSystem: the price of zone '{}' has {} lines but its "
                                 "panel only {} price blocks; the lines beyond are not shown",
                                 zone->object().Path(), price->PriceConfigurations.size(),
                                 panel->buyZoneUIConstructors.size());
    }
}

} // namespace game
