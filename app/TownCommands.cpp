/*
 * Adds two queries to the driver. One passes on the JSON that NpcsJson builds; the other walks the
 * scene's navigation agents when the command comes in and joins what they report with the mesh
 * service's own totals. Both keep a reference to the engine, which must outlive the commands.
 */
#include "app/TownCommands.h"

#include "app/Driver.h"
#include "game/town/NpcsQuery.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/scene/ObjectPath.h"

#include <algorithm>
#include <vector>

namespace app {

namespace {
// The crowd of the navigation mesh: its size, and how its walkers fare.
Json CrowdJson(platform::Engine& engine) {
    const platform::NavMeshService* nav = engine.GetService<platform::NavMeshService>();
    // Without a navigation service the command still answers ok, with a null crowd.
    if (!nav) return Json();
    std::vector<platform::NavAgent*> agents;
    engine.scene().FindComponents(agents);
    int placed = 0;
    float stalled = 0.f, longest = 0.f;
    Json worst;
    for (const platform::NavAgent* a : agents) {
        placed += a->isOnNavMesh() ? 1 : 0;
        stalled = std::max(stalled, a->stalledSeconds());
        // Strictly greater, so the first agent found wins a tie: stalls of 2, 5 and 5 seconds name
        // the second agent. If nobody has stalled, the name stays null.
        if (a->longestStall() > longest) {
            longest = a->longestStall();
            worst = platform::ObjectPath(a->object());
        }
    }
    return {{"capacity", nav->capacity()},
            {"enabled", agents.size()},
            {"placed", placed},
            {"unplaced", nav->unplacedCount()},
            {"stalledNow", stalled},
            {"longestStall", longest},
            {"longestStallAgent", worst},
            {"coasted", nav->coastedCount()}};
}
} // namespace

void AddTownCommands(Driver& driver) {
    platform::Engine& engine = driver.engine();
    driver.AddCommand("npcs", [&engine](const Json&) {
        return Driver::Ok({{"npcs", game::NpcsJson(engine)}});
    });
    driver.AddCommand("crowd", [&engine](const Json&) {
        return Driver::Ok({{"crowd", CrowdJson(engine)}});
    });
}

} // namespace app
