/*
 * Describes the scene's buy zones as JSON without changing them, joining three sources: the zone's
 * own fields, its price asset, and the running game's record and counters. Whether a zone is
 * bought is decided by its id in the record, not by whether its object is switched on.
 * Affordability is left to BuyZoneController::CanPay.
 */
#include "game/economy/ZonesQuery.h"

#include "game/economy/BuyZoneController.h"
#include "game/resources/ResourceController.h"

#include "framework/Bootstrap.h"

#include "platform/core/Engine.h"
#include "platform/scene/ObjectPath.h"

#include <algorithm>
#include <vector>

namespace game {

std::optional<platform::Json> ZonesJson(platform::Engine& engine, std::string& why) {
    const Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine);
    if (!bootstrap || !bootstrap->startupCompleted()) {
        why = "the scene has no started Bootstrap";
        return std::nullopt;
    }
    const Corvane::PlayerData* record = bootstrap->PlayerData();
    // GameData() is dereferenced without a test, so this line has to stay below the startup check.
    const ResourceController* counters = bootstrap->GameData()->ResourceController.get();
    std::vector<BuyZoneController*> zones;
    engine.scene().FindComponents(zones, platform::FindMode::IncludeInactive);

    platform::Json out = platform::Json::array();
    for (const BuyZoneController* zone : zones) {
        const PriceConfiguration* price = zone->priceConfiguration.get();
        platform::Json lines = platform::Json::array();
        // A zone without a price asset is still listed, with an empty price array.
        if (price)
            for (const BlockPriceConfiguration& line : price->PriceConfigurations)
                lines.push_back(
                    {{"ResourceType", std::string(Corvane::ToString(line.ResourceType))},
                     {"AmountResource", line.AmountResource}});
        // The id list is optional in the record, so it is tested before the search; without a
        // record or a list the zone counts as not bought.
        const bool bought =
            record && record->BuyPlayerSaveId &&
            std::ranges::find(*record->BuyPlayerSaveId, zone->id) != record->BuyPlayerSaveId->end();
        out.push_back({{"id", zone->id},
                       {"path", platform::ObjectPath(zone->object())},
                       {"level", zone->level},
                       {"bought", bought},
                       {"price", std::move(lines)},
                       {"affordable", BuyZoneController::CanPay(price, counters)}});
    }
    return out;
}

} // namespace game
