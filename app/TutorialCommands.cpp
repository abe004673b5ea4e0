/*
 * Registers a driver command that looks up the tutorial system on each call, so a changed scene is
 * picked up, and turns its current progress into JSON without altering it.
 */
#include "app/TutorialCommands.h"

#include "app/Driver.h"
#include "tutorial-engine/TutorialSystem.h"

#include "platform/core/Scene.h"

namespace app {

namespace {

Json TutorialJson(const Snippets::Tutorial::TutorialSystem& system) {
    // Starts as an array so that "completed" is [] rather than null when there is no data
    // controller or no node is done.
    Json completed = Json::array();
    if (const auto* data = system.dataController())
        for (const auto& key : data->CompletedNodes())
            completed.push_back(key);
    const auto* step = system.liveStep();
    return Json{{"begun", system.begun()},
                {"node", system.node() ? Json(system.node()->Key()) : Json()},
                {"stepIndex", system.stepIndex()},
                {"step", step ? Json(step->className()) : Json()},
                {"completed", std::move(completed)},
                {"finished", system.finished()}};
}

} // namespace

void AddTutorialCommands(Driver& driver) {
    platform::Engine& engine = driver.engine();
    driver.AddCommand("tutorial", [&engine](const Json&) {
        // Looked up per command; a pointer kept from registration could outlive its scene.
        const auto* system = engine.scene().FindComponent<Snippets::Tutorial::TutorialSystem>();
        if (!system) return Driver::Refuse("the scene has no live TutorialSystem");
        return Driver::Ok(TutorialJson(*system));
    });
}

} // namespace app
