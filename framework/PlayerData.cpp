#include "framework/PlayerData.h"

#include <nlohmann/json.hpp>

namespace Corvane {

bool PlayerData::operator==(const PlayerData& o) const {
    return isFirstLaunch == o.isFirstLaunch && isTutorialFinish == o.isTutorialFinish &&
           level == o.level && tutorialMessageSend == o.tutorialMessageSend &&
           WeaponLevel == o.WeaponLevel && destoyedResource == o.destoyedResource &&
           BuyPlayerSaveId == o.BuyPlayerSaveId &&
           ResourceConfigurations == o.ResourceConfigurations &&
           HelperUpgradeLevels == o.HelperUpgradeLevels;
}

void PlayerData::EnsureResourceCounters() {
    if (ResourceConfigurations && !ResourceConfigurations->empty()) return;
    ResourceConfigurations.emplace();
    for (const auto& entry : kResourceTypeNames)
        ResourceConfigurations->push_back({entry.value, 0});
}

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
    c = {};
    if (j.contains("ResourceType")) {
        const auto type =
            platform::EnumFromName<ResourceType>(j.at("ResourceType").get<std::string>());
        if (!type) throw nlohmann::json::other_error::create(501, "unknown ResourceType", &j);
        c.ResourceType = *type;
    }
    if (j.contains("AmountResource")) c.AmountResource = j.at("AmountResource").get<std::int32_t>();
}

void to_json(nlohmann::json& j, const PlayerData& d) {
    j = nlohmann::json::object();
    j["isFirstLaunch"] = d.isFirstLaunch;
    j["isTutorialFinish"] = d.isTutorialFinish;
    j["level"] = d.level;
    j["tutorialMessageSend"] = d.tutorialMessageSend;
    j["WeaponLevel"] = d.WeaponLevel;
    j["destoyedResource"] = d.destoyedResource;
    if (d.BuyPlayerSaveId) j["BuyPlayerSaveId"] = *d.BuyPlayerSaveId;
    if (d.ResourceConfigurations) j["ResourceConfigurations"] = *d.ResourceConfigurations;
    if (d.HelperUpgradeLevels) {
        nlohmann::json levels = nlohmann::json::object();
        for (const auto& [kind, value] : *d.HelperUpgradeLevels)
            levels[std::string(ToString(kind))] = value;
        j["HelperUpgradeLevels"] = std::move(levels);
    }
}

void from_json(const nlohmann::json& j, PlayerData& d) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "a record must be an object", &j);
    auto read = [&j](const char* name, auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        field = j.contains(name) ? j.at(name).get<Field>() : Field{};
    };
    read("isFirstLaunch", d.isFirstLaunch);
    read("isTutorialFinish", d.isTutorialFinish);
    read("level", d.level);
    read("tutorialMessageSend", d.tutorialMessageSend);
    read("WeaponLevel", d.WeaponLevel);
    read("destoyedResource", d.destoyedResource);
    d.BuyPlayerSaveId.reset();
    if (j.contains("BuyPlayerSaveId"))
        d.BuyPlayerSaveId = j.at("BuyPlayerSaveId").get<std::vector<std::int32_t>>();
    d.ResourceConfigurations.reset();
    if (j.contains("ResourceConfigurations"))
        d.ResourceConfigurations =
            j.at("ResourceConfigurations").get<std::vector<ResourceConfiguration>>();
    d.HelperUpgradeLevels.reset();
    if (j.contains("HelperUpgradeLevels")) {
        const auto& levels = j.at("HelperUpgradeLevels");
        if (!levels.is_object())
            throw nlohmann::json::type_error::create(302, "HelperUpgradeLevels must be an object",
                                                     &levels);
        std::map<AttackType, std::int32_t> out;
        for (const auto& [name, value] : levels.items()) {
            const auto kind = platform::EnumFromName<AttackType>(name);
            if (!kind)
                throw nlohmann::json::other_error::create(501, "unknown AttackType", &levels);
            out[*kind] = value.get<std::int32_t>();
        }
        d.HelperUpgradeLevels = std::move(out);
    }
}

} // namespace Corvane
