/*
 * Registers driver commands that read the engine when a command arrives, not at registration. The
 * lambdas keep a reference to the engine, so it must outlive them.
 */
#include "app/SnippetCommands.h"

#include "app/Driver.h"
#include "game/debug/DebugQuery.h"
#include "snippets/items/InventoryQuery.h"
#include "snippets/settings/SettingsQuery.h"

namespace app {

void AddSnippetCommands(Driver& driver) {
    platform::Engine& engine = driver.engine();
    driver.AddCommand("settings", [&engine](const Json&) {
        Json reply = Snippets::Settings::SettingsJson(engine);
        reply["ok"] = true;
        return reply;
    });
    driver.AddCommand("debug", [&engine](const Json&) {
        Json reply = game::DebugToolsJson(engine);
        reply["ok"] = true;
        return reply;
    });
    driver.AddCommand("inventory", [&engine](const Json&) {
        // Wrapped under "demos", unlike settings and debug, whose fields sit beside "ok".
        return Driver::Ok({{"demos", Snippets::Items::InventoryJson(engine)}});
    });
}

} // namespace app
