/*
 * Registers two read-only queries whose JSON is built on the game side; the handlers here only
 * wrap it in an accepted reply.
 */
#include "app/QuestCommands.h"

#include "app/Driver.h"
#include "game/guidance/ArrowQuery.h"
#include "game/quests/QuestQuery.h"

namespace app {

void AddQuestCommands(Driver& driver) {
    // The handlers hold a reference to the engine, so it must outlive them.
    platform::Engine& engine = driver.engine();
    driver.AddCommand("quest", [&engine](const Json&) {
        return Driver::Ok({{"quest", game::QuestJson(engine)}});
    });
    driver.AddCommand("arrow", [&engine](const Json&) {
        return Driver::Ok({{"arrow", game::ArrowJson(engine)}});
    });
}

} // namespace app
