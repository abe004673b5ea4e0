#pragma once
// A game scene loaded headless in a benchmark as the program loads it: every
// component registered, the engine's services over a data directory, the asset
// libraries installed, then the scene (no frame run yet).

#include "app/GameOptions.h"
#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"

#include <filesystem>
#include <string>

namespace bench {

// `scene` is a scene list name or a file. False when the libraries or the
// scene do not load.
inline bool LoadGameScene(platform::ComponentRegistry& registry, platform::Engine& engine,
                          const std::filesystem::path& data, const std::string& scene) {
    app::RegisterComponents(registry);
    engine.log().SetQuiet(true);
    app::AddEngineServices(engine, data);
    auto& files = engine.AddService<platform::SceneFiles>(registry, GATHERTON_ASSETS_DIR);
    if (!files.LoadLibraries()) return false;
    files.Install(engine);
    std::string error;
    return engine.LoadSceneNow(files.Resolve(engine, scene, error));
}

} // namespace bench
