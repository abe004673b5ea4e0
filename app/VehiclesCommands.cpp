/*
 * Registers a driver command that queries the engine afresh on each call and wraps the resulting
 * cars in an ok reply.
 */
#include "app/VehiclesCommands.h"

#include "app/Driver.h"
#include "game/vehicles/CarsQuery.h"

namespace app {

void AddVehiclesCommands(Driver& driver) {
    platform::Engine& engine = driver.engine();
    driver.AddCommand("cars", [&engine](const Json&) {
        return Driver::Ok({{"cars", game::CarsJson(engine)}});
    });
}

} // namespace app
