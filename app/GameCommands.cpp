/*
 * Adds the commands that answer with live or stored gameplay state as JSON, and fillContainer,
 * which changes that state. A command that needs a component on a named object goes through
 * RequireComponent, and the pools command through RequireBootstrap; both helpers throw when the
 * thing is missing, so the code after them works with plain references. Problems a handler finds
 * itself, such as an amount out of range or an unreadable record, are returned with Driver::Refuse
 * instead.
 */
#include "app/GameCommands.h"

#include "app/Driver.h"
#include "game/character/CharacterAttackListener.h"
#include "game/pointers/PointerQueries.h"
#include "game/pooling/EffectSpawner.h"
#include "game/pooling/SpawnUIDamage.h"
#include "game/resources/ContainerQueries.h"
#include "game/resources/ResourceContainer.h"
#include "game/resources/ResourceDamageable.h"
#include "game/resources/ResourceSpawner.h"
#include "game/resources/UIMoneySpawner.h"

#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"
#include "framework/SaveExtension.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ObjectPath.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace app {

namespace {

// Finds the T on the object the command names, or throws with the object's path. `name` serves
// only that message and is not checked against T, so a caller must keep the two in step.
template <class T> T& RequireComponent(Driver& driver, const Json& command, const char* name) {
    platform::SceneObject& o = driver.RequireObject(command);
    T* component = o.GetComponent<T>();
    if (!component)
        throw std::runtime_error(
            fmt::format("\"{}\" has no {} component", platform::ObjectPath(o), name));
    return *component;
}

template <class P> Json PoolJson(const P& pool) {
    return Json{{"created", pool.createdCount()}, {"idle", pool.idleCount()}};
}

// A Bootstrap whose startup is not completed counts as missing. Systems asked of the returned one
// may still be null, as the pools command expects.
Corvane::Bootstrap& RequireBootstrap(platform::Engine& engine) {
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine);
    if (!bootstrap || !bootstrap->startupCompleted())
        throw std::runtime_error("the scene has no started Bootstrap");
    return *bootstrap;
}

} // namespace

void AddGameCommands(Driver& driver) {
    driver.AddCommand("reach", [&driver](const Json& c) {
        auto& listener =
            RequireComponent<game::CharacterAttackListener>(driver, c, "CharacterAttackListener");
        Json targets = Json::array();
        for (const auto& target : listener.AttackTargets())
            targets.push_back(target ? Json(platform::ObjectPath(target->object())) : Json());
        return Driver::Ok({{"targets", std::move(targets)},
                           {"last", std::string(Corvane::ToString(listener.LastAttackType))}});
    });

    driver.AddCommand("health", [&driver](const Json& c) {
        auto& resource =
            RequireComponent<game::ResourceDamageable>(driver, c, "ResourceDamageable");
        // A resource without a configuration still answers, with a "max" of 0.
        const auto* config = resource.damageableConfiguration.get();
        return Driver::Ok({{"health", resource.currentHealth},
                           {"max", config ? config->Health : 0.f},
                           {"stages", resource.resourcePercentDamageEffects.size()}});
    });

    driver.AddCommand("pools", [&driver](const Json&) {
        Corvane::Bootstrap& bootstrap = RequireBootstrap(driver.engine());
        // A system the Bootstrap lacks leaves its keys out of the reply altogether. A resource
        // spawner that is there but has made no pool yet still gives "pieces" and "fakePieces", as
        // empty objects.
        Json out = Json::object();
        if (auto* spawner = bootstrap.GetSystem<game::ResourceSpawner>()) {
            Json pieces = Json::object(), fakes = Json::object();
            for (const auto& entry : Corvane::kResourceTypeNames) {
                const std::string name(entry.name);
                if (const auto* pool = spawner->PoolOf(entry.value)) pieces[name] = PoolJson(*pool);
                if (const auto* pool = spawner->FakePoolOf(entry.value))
                    fakes[name] = PoolJson(*pool);
            }
            out["pieces"] = std::move(pieces);
            out["fakePieces"] = std::move(fakes);
        }
        if (auto* effects = bootstrap.GetSystem<game::EffectSpawner>()) {
            Json pools = Json::object();
            for (const auto& entry : game::kEffectTypeNames)
                if (const auto* pool = effects->PoolOf(entry.value))
                    pools[std::string(entry.name)] = PoolJson(*pool);
            out["effects"] = std::move(pools);
        }
        if (auto* numbers = bootstrap.GetSystem<game::SpawnUIDamage>())
            if (const auto* pool = numbers->pool()) out["numbers"] = PoolJson(*pool);
        if (auto* labels = bootstrap.GetSystem<game::UIMoneySpawner>())
            if (const auto* pool = labels->pool()) out["labels"] = PoolJson(*pool);
        return Driver::Ok(std::move(out));
    });

    driver.AddCommand("pointers", [&driver](const Json&) {
        return Driver::Ok(game::PointersJson(driver.engine()));
    });

    driver.AddCommand("containers", [&driver](const Json&) {
        return Driver::Ok(game::ContainersJson(driver.engine()));
    });

    driver.AddCommand("fillContainer", [&driver](const Json& c) {
        auto& container = RequireComponent<game::ResourceContainer>(driver, c, "ResourceContainer");
        const long long amount = Driver::RequireInt(c, "amount");
        // Tested as a long long, before the cast to 32 bits below: 2147483648 is refused here,
        // where the cast would turn it into -2147483648. An amount of 0 passes and is handed to
        // the container like any other.
        if (amount < 0 || amount > std::numeric_limits<std::int32_t>::max())
            return Driver::Refuse(
                fmt::format("\"amount\" must be a whole number from 0 to {}, got {}",
                            std::numeric_limits<std::int32_t>::max(), amount));
        container.AddResource(static_cast<std::int32_t>(amount));
        // The reply carries what the container reports after the delivery, not the amount that was
        // asked for.
        return Driver::Ok({{"amount", container.AmountResource()}});
    });

    driver.AddCommand("storedRecord", [&driver](const Json& c) {
        const std::string key = Driver::RequireString(c, "key");
        auto* store = driver.engine().GetService<platform::PreferenceStore>();
        if (!store) return Driver::Refuse("the program has no preference store");
        // Asked before the text is read, so that a missing key and a text that cannot be parsed
        // get different refusals.
        if (!store->HasKey(key))
            return Driver::Refuse(fmt::format("nothing stored under \"{}\"", key));
        std::string why;
        const auto record =
            Corvane::SaveExtension::FromText<Corvane::PlayerData>(store->GetString(key), why);
        if (!record) return Driver::Refuse(fmt::format("\"{}\" cannot be read: {}", key, why));
        // The record converts to a plain nlohmann::json, and the trip through text turns that into
        // the driver's own Json type. Plain nlohmann::json keeps object keys sorted, so the fields
        // come out by name and not in the order PlayerData declares them.
        const nlohmann::json fields = *record;
        return Driver::Ok({{"record", Json::parse(fields.dump())}});
    });
}

} // namespace app
