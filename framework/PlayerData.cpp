/*
 * Turns the player record into its stored form and back, and fills in parts that a record may
 * lack. One writer builds a JSON tree and the other streams CBOR straight from the struct, so they
 * must agree on names, values and which fields are left out; one reader takes the parsed tree back
 * and raises FieldError for what it cannot use. Optional parts keep absent apart from empty, and
 * reading does not call the Ensure methods that fill in defaults. A new field must go into the
 * comparison, both writers and the reader.
 */
#include "framework/PlayerData.h"

#include "framework/CborWriter.h"
#include "framework/RecordFields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Corvane {

namespace {

// One counter of a stored record; both fields are needed (a record without its
// kind is no counter).
ResourceConfiguration ReadCounter(const nlohmann::json& j, std::string_view path) {
    using namespace RecordFields;
    // `path` only prefixes error messages: with "ResourceConfigurations[2]", a missing amount is
    // reported as "ResourceConfigurations[2].AmountResource".
    const auto& fields = Object(j, path);
    const auto member = [&](const char* name) -> const nlohmann::json& {
        const auto it = fields.find(name);
        if (it == fields.end())
            throw FieldError(fmt::format("field \"{}.{}\" is missing", path, name));
        return it->second;
    };
    return {Enum<ResourceType>(member("ResourceType"), fmt::format("{}.ResourceType", path),
                               "a resource kind"),
            Int32(member("AmountResource"), fmt::format("{}.AmountResource", path))};
}

// Upgrade levels are keyed by name in the stored form: the next name after
// `after` (the first one when none) in byte order, with its level in `level`.
// Kinds missing from the name table all read "?", and the last of them wins, as
// when to_json assigns them one after the other. A few entries (one per helper
// kind), so this scan costs less than sorting into a buffer and allocates nothing.
std::optional<std::string_view> NextLevel(const std::map<AttackType, std::int32_t>& levels,
                                          std::optional<std::string_view> after,
                                          std::int32_t& level) {
    std::optional<std::string_view> next;
    for (const auto& [kind, value] : levels) {
        const std::string_view name = ToString(kind);
        if (after && name <= *after) continue;
        // `<=` rather than `<` lets a later kind with an equal name replace the level. Two entries
        // named "?" with levels 1 and 4 give one "?" with level 4, and the next call, with `after`
        // at "?", skips both.
        if (!next || name <= *next) {
            next = name;
            level = value;
        }
    }
    return next;
}

// The header needs the entry count before the first entry, so the names are walked twice.
// levels.size() would be too high when kinds share a name, since NextLevel yields that name once.
void WriteLevels(Cbor::Writer& out, const std::map<AttackType, std::int32_t>& levels) {
    std::int32_t level = 0;
    std::size_t count = 0;
    for (auto name = NextLevel(levels, {}, level); name; name = NextLevel(levels, name, level))
        ++count;
    out.MapHeader(count);
    for (auto name = NextLevel(levels, {}, level); name; name = NextLevel(levels, name, level)) {
        out.Text(*name);
        out.Integer(level);
    }
}

void WriteList(Cbor::Writer& out, const std::vector<std::int32_t>& items) {
    out.ArrayHeader(items.size());
    for (const std::int32_t item : items)
        out.Integer(item);
}

} // namespace

// Optionals compare presence as well as content, so a record with no bought-zone list differs from
// one with an empty list.
bool PlayerData::operator==(const PlayerData& o) const {
    return isFirstLaunch == o.isFirstLaunch && isTutorialFinish == o.isTutorialFinish &&
           level == o.level && tutorialMessageSend == o.tutorialMessageSend &&
           WeaponLevel == o.WeaponLevel && destoyedResource == o.destoyedResource &&
           BuyPlayerSaveId == o.BuyPlayerSaveId &&
           ResourceConfigurations == o.ResourceConfigurations &&
           HelperUpgradeLevels == o.HelperUpgradeLevels && paidQuests == o.paidQuests;
}

// Fills an absent list and an empty one alike, with a counter at 0 for each named kind. A list
// with even one counter is kept as it is; kinds it lacks are not added.
void PlayerData::EnsureResourceCounters() {
    if (ResourceConfigurations && !ResourceConfigurations->empty()) return;
    ResourceConfigurations.emplace();
    for (const auto& entry : kResourceTypeNames)
        ResourceConfigurations->push_back({entry.value, 0});
}

// Unlike the resource counters, an empty map counts as present and stays empty.
void PlayerData::EnsureHelperUpgradeLevels() {
    if (HelperUpgradeLevels) return;
    HelperUpgradeLevels.emplace();
    for (const auto& entry : kAttackTypeNames)
        (*HelperUpgradeLevels)[entry.value] = 0;
}

void PlayerData::EnsureBoughtZones() {
    if (!BuyPlayerSaveId) BuyPlayerSaveId.emplace();
}

void to_json(nlohmann::json& j, const ResourceConfiguration& c) {
    j = nlohmann::json{{"ResourceType", ToString(c.ResourceType)},
                       {"AmountResource", c.AmountResource}};
}

void from_json(const nlohmann::json& j, ResourceConfiguration& c) {
    c = ReadCounter(j, "ResourceConfiguration");
}

void to_json(nlohmann::json& j, const PlayerData& d) {
    j = nlohmann::json::object();
    j["isFirstLaunch"] = d.isFirstLaunch;
    j["isTutorialFinish"] = d.isTutorialFinish;
    j["level"] = d.level;
    j["tutorialMessageSend"] = d.tutorialMessageSend;
    j["WeaponLevel"] = d.WeaponLevel;
    j["destoyedResource"] = d.destoyedResource;
    // An absent optional leaves its key out, and from_json turns the missing key back into an
    // absent optional. WriteCbor must skip the same keys.
    if (d.BuyPlayerSaveId) j["BuyPlayerSaveId"] = *d.BuyPlayerSaveId;
    if (d.ResourceConfigurations) j["ResourceConfigurations"] = *d.ResourceConfigurations;
    if (d.HelperUpgradeLevels) {
        nlohmann::json levels = nlohmann::json::object();
        for (const auto& [kind, value] : *d.HelperUpgradeLevels)
            levels[std::string(ToString(kind))] = value;
        j["HelperUpgradeLevels"] = std::move(levels);
    }
    if (!d.paidQuests.empty()) j["paidQuests"] = d.paidQuests;
}

// The map header gives the number of pairs up front, so each added term must match the condition
// of an `if` below; a wrong count makes a reader misplace the end of the map. With zones and
// counters present but no helper levels or paid quests, it is 6 + 0 + 1 + 0 + 1 = 8.
void WriteCbor(Cbor::Writer& out, const PlayerData& d) {
    // The fields in to_cbor's order: names ascending byte by byte, capitals first.
    out.MapHeader(6 + !d.paidQuests.empty() + d.BuyPlayerSaveId.has_value() +
                  d.HelperUpgradeLevels.has_value() + d.ResourceConfigurations.has_value());
    if (d.BuyPlayerSaveId) {
        out.Text("BuyPlayerSaveId");
        WriteList(out, *d.BuyPlayerSaveId);
    }
    if (d.HelperUpgradeLevels) {
        out.Text("HelperUpgradeLevels");
        WriteLevels(out, *d.HelperUpgradeLevels);
    }
    if (d.ResourceConfigurations) {
        out.Text("ResourceConfigurations");
        out.ArrayHeader(d.ResourceConfigurations->size());
        for (const ResourceConfiguration& c : *d.ResourceConfigurations) {
            out.MapHeader(2);
            out.Text("AmountResource");
            out.Integer(c.AmountResource);
            out.Text("ResourceType");
            out.Text(ToString(c.ResourceType));
        }
    }
    out.Text("WeaponLevel");
    out.Integer(d.WeaponLevel);
    out.Text("destoyedResource");
    WriteList(out, d.destoyedResource);
    out.Text("isFirstLaunch");
    out.Bool(d.isFirstLaunch);
    out.Text("isTutorialFinish");
    out.Bool(d.isTutorialFinish);
    out.Text("level");
    out.Integer(d.level);
    if (!d.paidQuests.empty()) {
        out.Text("paidQuests");
        WriteList(out, d.paidQuests);
    }
    out.Text("tutorialMessageSend");
    WriteList(out, d.tutorialMessageSend);
}

// Fields are replaced one by one, so an error part-way leaves earlier fields new and later ones
// old. A caller that must keep the old record reads into a separate object.
void from_json(const nlohmann::json& j, PlayerData& d) {
    using namespace RecordFields;
    if (!j.is_object()) throw FieldError("the record is " + Describe(j) + ", not named fields");
    const auto field = [&j](const char* name) -> const nlohmann::json* {
        const auto it = j.find(name);
        return it == j.end() ? nullptr : &*it;
    };
    // A missing key sets the default instead of skipping the field, so no value from the record
    // `d` held before survives.
    const auto* v = field("isFirstLaunch");
    d.isFirstLaunch = v ? Bool(*v, "isFirstLaunch") : false;
    v = field("isTutorialFinish");
    d.isTutorialFinish = v ? Bool(*v, "isTutorialFinish") : false;
    v = field("level");
    d.level = v ? Int32(*v, "level") : 0;
    v = field("tutorialMessageSend");
    d.tutorialMessageSend = v ? Int32List(*v, "tutorialMessageSend") : std::vector<std::int32_t>{};
    v = field("WeaponLevel");
    d.WeaponLevel = v ? Int32(*v, "WeaponLevel") : 0;
    v = field("destoyedResource");
    d.destoyedResource = v ? Int32List(*v, "destoyedResource") : std::vector<std::int32_t>{};
    v = field("paidQuests");
    d.paidQuests = v ? Int32List(*v, "paidQuests") : std::vector<std::int32_t>{};

    d.BuyPlayerSaveId.reset();
    if ((v = field("BuyPlayerSaveId"))) d.BuyPlayerSaveId = Int32List(*v, "BuyPlayerSaveId");

    d.ResourceConfigurations.reset();
    if ((v = field("ResourceConfigurations"))) {
        const auto& items = Array(*v, "ResourceConfigurations");
        auto& counters = d.ResourceConfigurations.emplace();
        counters.reserve(items.size());
        // Calls ReadCounter directly, not the counter's own from_json, so that an error names the
        // index of the bad entry.
        for (std::size_t i = 0; i < items.size(); ++i)
            counters.push_back(ReadCounter(items[i], fmt::format("ResourceConfigurations[{}]", i)));
    }

    d.HelperUpgradeLevels.reset();
    if ((v = field("HelperUpgradeLevels"))) {
        auto& levels = d.HelperUpgradeLevels.emplace();
        for (const auto& [name, value] : Object(*v, "HelperUpgradeLevels")) {
            // An unknown name fails the whole read; the entry is not dropped silently.
            const auto kind = platform::EnumFromName<AttackType>(name);
            if (!kind)
                throw FieldError(fmt::format("field \"HelperUpgradeLevels\" has the key {}, not "
                                             "a helper kind",
                                             Describe(nlohmann::json(name))));
            levels[*kind] = Int32(value, fmt::format("HelperUpgradeLevels.{}", name));
        }
    }
}

} // namespace Corvane
