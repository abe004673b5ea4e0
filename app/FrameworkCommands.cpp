/*
 * Adds three commands that each run one framework query and answer with its JSON, or refuse with
 * the reason the query wrote into `why`.
 */
#include "app/FrameworkCommands.h"

#include "app/Driver.h"
#include "framework/DriverQueries.h"

namespace app {

void AddFrameworkCommands(Driver& driver) {
    platform::Engine& engine = driver.engine();
    driver.AddCommand("record", [&engine](const Json&) {
        std::string why;
        auto record = Corvane::PlayerRecordJson(engine, why);
        if (!record) return Driver::Refuse(why);
        return Driver::Ok({{"record", std::move(*record)}});
    });
    driver.AddCommand("gamedata", [&engine](const Json&) {
        std::string why;
        auto data = Corvane::GameDataJson(engine, why);
        if (!data) return Driver::Refuse(why);
        return Driver::Ok({{"gamedata", std::move(*data)}});
    });
    driver.AddCommand("state", [&engine](const Json&) {
        std::string why;
        auto states = Corvane::GameStatesJson(engine, why);
        if (!states) return Driver::Refuse(why);
        // The states object is itself the reply, so "current" and "last" stand beside "ok"; the
        // other two commands nest their result under a key.
        return Driver::Ok(std::move(*states));
    });
}

} // namespace app
