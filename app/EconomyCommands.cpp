/*
 * Adds read-only commands that put the economy queries' JSON under a named field of the reply.
 * They capture the engine by reference, so it must outlive the driver's command table.
 */
#include "app/EconomyCommands.h"

#include "app/Driver.h"
#include "game/economy/MoneyQuery.h"
#include "game/economy/ShopQuery.h"
#include "game/economy/ZonesQuery.h"

namespace app {

void AddEconomyCommands(Driver& driver) {
    platform::Engine& engine = driver.engine();
    driver.AddCommand("zones", [&engine](const Json&) {
        std::string why;
        auto zones = game::ZonesJson(engine, why);
        // An empty result means the query failed, and the text it left in why becomes the refusal.
        if (!zones) return Driver::Refuse(why);
        return Driver::Ok({{"zones", std::move(*zones)}});
    });
    driver.AddCommand("money", [&engine](const Json&) {
        return Driver::Ok({{"generators", game::MoneyJson(engine)}});
    });
    driver.AddCommand("shop", [&engine](const Json&) {
        std::string why;
        auto shops = game::ShopJson(engine, why);
        if (!shops) return Driver::Refuse(why);
        return Driver::Ok({{"shops", std::move(*shops)}});
    });
}

} // namespace app
