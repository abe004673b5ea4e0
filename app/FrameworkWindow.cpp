/*
 * Ties the framework to the window: three overlay sections that run a framework query for their
 * text, and a resize listener that refits the cameras. The lambdas hold the engine by reference,
 * so it must outlive the window's use of them.
 */
#include "app/FrameworkWindow.h"

#include "framework/CameraInstaller.h"
#include "framework/DriverQueries.h"

#include "platform/core/Engine.h"
#include "platform/window/Window.h"

#include <vector>

namespace app {

namespace {
// Pretty JSON of a query, or why there is none.
template <class Query> std::string Describe(platform::Engine& engine, Query query) {
    std::string why;
    auto json = query(engine, why);
    return json ? json->dump(2) : why;
}
} // namespace

void AddFrameworkWindowHooks(platform::Engine& engine, platform::Window& window) {
    auto& overlay = window.overlay();
    overlay.AddTextSection("Game state",
                           [&engine] { return Describe(engine, Corvane::GameStatesJson); });
    overlay.AddTextSection("Player data",
                           [&engine] { return Describe(engine, Corvane::PlayerRecordJson); });
    overlay.AddTextSection("Game data",
                           [&engine] { return Describe(engine, Corvane::GameDataJson); });

    // The installers are looked up at each resize rather than kept, so those of a scene loaded
    // later are found; inactive ones are refitted too.
    window.SetResizeListener([&engine](int, int) {
        std::vector<Corvane::CameraInstaller*> installers;
        engine.scene().FindComponents(installers, platform::FindMode::IncludeInactive);
        for (Corvane::CameraInstaller* installer : installers)
            installer->Resize();
    });
}

} // namespace app
