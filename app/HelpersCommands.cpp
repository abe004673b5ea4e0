/*
 * Adds the "helpers" command, which nests the result of game::HelpersJson under one key and has no
 * refusal of its own.
 */
#include "app/HelpersCommands.h"

#include "app/Driver.h"
#include "game/helpers/HelpersQuery.h"

namespace app {

void AddHelpersCommands(Driver& driver) {
    platform::Engine& engine = driver.engine();
    driver.AddCommand("helpers", [&engine](const Json&) {
        return Driver::Ok({{"helpers", game::HelpersJson(engine)}});
    });
}

} // namespace app
