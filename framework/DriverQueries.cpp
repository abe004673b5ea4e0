/*
 * Answers questions about the running game as JSON built afresh on each call. Each function looks
 * up the engine's Bootstrap, then reads the player record, the shared GameData or the game states
 * through it without changing them. When Bootstrap or the record asked for is absent, the function
 * fills `why` and returns no value; on success `why` is left untouched, so callers should test the
 * result, not the text.
 */
#include "framework/DriverQueries.h"

#include "framework/Bootstrap.h"

#include <nlohmann/json.hpp>

namespace Corvane {

std::optional<platform::Json> PlayerRecordJson(platform::Engine& engine, std::string& why) {
    Bootstrap* bootstrap = Bootstrap::Instance(engine);
    if (!bootstrap) {
        why = "the scene has no Bootstrap";
        return std::nullopt;
    }
    const PlayerData* record = bootstrap->PlayerData();
    if (!record) {
        why = "the player record is not loaded (Bootstrap's start-up has not run or stopped)";
        return std::nullopt;
    }
    // The conversion makes a separate copy, so later changes to the live record do not show in the
    // answer.
    const nlohmann::json fields = *record;
    // In the record's field order, with null for a list it lacks.
    platform::Json out = platform::Json::object();
    // The names are listed by hand because nlohmann::json keeps its keys sorted, which loses the
    // record's order. A field missing from this list never reaches the answer. The contains test
    // must come first: `fields` is const, and reading an absent key of a const object is
    // undefined.
    for (const char* name : {"isFirstLaunch", "isTutorialFinish", "level", "tutorialMessageSend",
                             "WeaponLevel", "destoyedResource", "BuyPlayerSaveId",
                             "ResourceConfigurations", "HelperUpgradeLevels", "paidQuests"})
        out[name] = fields.contains(name) ? platform::Json(fields[name]) : platform::Json();
    return out;
}

std::optional<platform::Json> GameDataJson(platform::Engine& engine, std::string& why) {
    Bootstrap* bootstrap = Bootstrap::Instance(engine);
    if (!bootstrap) {
        why = "the scene has no Bootstrap";
        return std::nullopt;
    }
    const GameData* data = bootstrap->GameData();
    if (!data) {
        why = "the game data is not made (Bootstrap's start-up has not run)";
        return std::nullopt;
    }
    // Generic because each handle has its own type. A handle whose system is gone reads empty, so
    // it gives false just like one never set.
    const auto set = [](const auto& handle) { return static_cast<bool>(handle); };
    return platform::Json{
        {"IsTurorialHelper", data->IsTurorialHelper},
        {"pointerActivator", set(data->pointerActivator)},
        {"CameraController", set(data->CameraController)},
        {"ResourceUISpawner", set(data->ResourceUISpawner)},
        {"EffectSpawner", set(data->EffectSpawner)},
        {"ResourceSpawner", set(data->ResourceSpawner)},
        {"characterControllerSystem", set(data->characterControllerSystem)},
        {"ResourceController", set(data->ResourceController)},
        {"IconManager", set(data->IconManager)},
        {"SpawnUIDamage", set(data->SpawnUIDamage)},
        {"WeaponSystem", set(data->WeaponSystem)},
        {"ResourceRespawnSystem", set(data->ResourceRespawnSystem)},
        {"HelperUpgradeSystem", set(data->HelperUpgradeSystem)},
        {"HouseNPCManager", set(data->HouseNPCManager)},
        {"MoneySpawnSystem", set(data->MoneySpawnSystem)},
        {"CoroutineControllerSystem", set(data->CoroutineControllerSystem)},
    };
}

std::optional<platform::Json> GameStatesJson(platform::Engine& engine, std::string& why) {
    Bootstrap* bootstrap = Bootstrap::Instance(engine);
    if (!bootstrap) {
        why = "the scene has no Bootstrap";
        return std::nullopt;
    }
    platform::Json out = platform::Json::object();
    // GetCurrentGamestateID answers Loading when there is no state, so the check is what keeps
    // null apart from a real Loading.
    out["current"] = bootstrap->hasCurrentState()
                         ? platform::Json(std::string(ToString(bootstrap->GetCurrentGamestateID())))
                         : platform::Json();
    out["last"] = bootstrap->hasLastState()
                      ? platform::Json(std::string(ToString(bootstrap->GetLastGamestateID())))
                      : platform::Json();
    return out;
}

} // namespace Corvane
