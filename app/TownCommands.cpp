/*
 * Registers a driver command that queries the engine afresh on each call and wraps the result in
 * an ok reply.
 */
#include "app/TownCommands.h"

#include "app/Driver.h"
#include "game/town/NpcsQuery.h"

namespace app {

void AddTownCommands(Driver& driver) {
    platform::Engine& engine = driver.engine();
    driver.AddCommand("npcs", [&engine](const Json&) {
        return Driver::Ok({{"npcs", game::NpcsJson(engine)}});
    });
}

} // namespace app
