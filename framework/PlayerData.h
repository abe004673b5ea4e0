#pragma once
// PlayerData: the persisted player record. One object per scene load, shared by
// every system (injected as `player`) and saved whole on every SaveEvent.
//
// A new record has the values below. A list marked optional can be absent from a
// stored record; its owning system creates it at its OnInit (counters: one per
// ResourceType with 0; upgrade levels: 0 per AttackType; bought zones: empty).
// Other absent fields read as their type's default (false, 0, an empty list).

#include "framework/IInjectable.h"
#include "framework/ResourceTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Corvane {

namespace Cbor {
class Writer;
}

class PlayerData : public IInjectable {
public:
    // True once the first-launch analytics events were sent.
    bool isFirstLaunch = false;
    // True once the tutorial's last step completed.
    bool isTutorialFinish = false;
    // Progress level, raised by level-completing buy zones.
    std::int32_t level = 1;
    // Ids of tutorial analytics messages already sent.
    std::vector<std::int32_t> tutorialMessageSend;
    // Weapon level (kept, not used by any system).
    std::int32_t WeaponLevel = 0;
    // Ids of one-time resource objects already destroyed (spelt as stored).
    std::vector<std::int32_t> destoyedResource;
    // Ids of the buy zones bought, in purchase order.
    std::optional<std::vector<std::int32_t>> BuyPlayerSaveId = std::vector<std::int32_t>{};
    // The resource counters, one per ResourceType.
    std::optional<std::vector<ResourceConfiguration>> ResourceConfigurations;
    // Upgrade level per helper kind.
    std::optional<std::map<AttackType, std::int32_t>> HelperUpgradeLevels;
    // Numbers of the quests whose reward was paid (each quest asset's
    // questNumber): a reward is paid once per record. Small numbers rather than
    // names keep the record short; an empty list is not written, and the list
    // is emptied when the tutorial finishes (no quest is shown after it).
    std::vector<std::int32_t> paidQuests;

    bool operator==(const PlayerData& o) const;

    // For the owning systems' OnInit. Counters, when absent or empty: one per
    // ResourceType in enumeration order, each 0.
    void EnsureResourceCounters();
    // Upgrade levels, when absent: 0 per AttackType (an empty dictionary stays empty).
    void EnsureHelperUpgradeLevels();
    // Bought zones, when absent: an empty list.
    void EnsureBoughtZones();
};

// The record as a JSON object, every field by its name; absent optional fields
// are left out, so an absent list and an empty one stay different.
void to_json(nlohmann::json& j, const PlayerData& data);
// Reads what the object holds; missing fields take their type's default (not the
// new-record values), unknown ones are ignored. Every value must have its
// field's type and fit it (an int32 field takes only integers in range; a
// counter needs its kind and amount): otherwise throws RecordFields::FieldError
// naming the field, and nothing of the record is to be used.
void from_json(const nlohmann::json& j, PlayerData& data);

// The CBOR of the record, written straight to `out` with no JSON object in
// between: byte for byte what nlohmann::json::to_cbor writes for to_json's object.
void WriteCbor(Cbor::Writer& out, const PlayerData& data);

void to_json(nlohmann::json& j, const ResourceConfiguration& c);
void from_json(const nlohmann::json& j, ResourceConfiguration& c);

} // namespace Corvane
