/*
 * Lets a driven run switch the world checker on and read its findings, through one command that
 * looks the service up afresh at every call.
 */
#include "app/WorldCheckCommands.h"

#include "app/Driver.h"
#include "game/checks/WorldChecker.h"

#include "platform/core/Engine.h"

namespace app {

void AddWorldCheckCommands(Driver& driver) {
    platform::Engine& engine = driver.engine();
    driver.AddCommand("worldChecks", [&engine](const Json& c) {
        auto* checker = engine.GetService<game::WorldChecker>();
        // Added only when none exists, so repeating "on" keeps the present checker and its counts;
        // "on": false does not remove it.
        if (!checker && Driver::OptionalBool(c, "on", false))
            checker = &engine.AddService<game::WorldChecker>();
        if (!checker) return Driver::Ok({{"on", false}, {"violations", 0}});
        return Driver::Ok({{"on", true},
                           {"violations", checker->violations()},
                           {"lines", checker->lines()},
                           {"watched", checker->watchedCount()},
                           {"footprints", checker->footprintCount()}});
    });
}

} // namespace app
