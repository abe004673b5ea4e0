#pragma once
// SceneFiles: the engine service that holds what scene files need — the
// component registry, the configuration assets, the templates and the scene
// list — and loads scenes by index for Engine::RequestSceneLoad.
//
// Files live under one assets folder:
//   config/**.json          configuration assets (AssetLibrary)
//   templates/*.json        templates (TemplateLibrary)
//   scenes/scenes.json      the scene list; scenes/<name>.json the scenes
//
// Components reach it through engine().GetService<SceneFiles>() (cache it in
// Awake) to copy templates and objects at run time.

#include "platform/core/EngineService.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/LoadResult.h"
#include "platform/scene/SceneList.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TemplateRef.h"

#include <filesystem>
#include <string>

namespace platform {

class ComponentRegistry;
class Engine;
class SceneObject;
class Transform;

class SceneFiles : public EngineService {
public:
    SceneFiles(const ComponentRegistry& registry, std::filesystem::path assetsFolder);

    // Loads the assets, the templates and the scene list (each may be absent).
    LoadResult LoadLibraries();
    // Makes this service the engine's scene builder for the listed scenes.
    void Install(Engine& engine);
    // A scene by list name, or a path to a scene file (added to the list): its
    // index, or -1 with `error` set.
    int Resolve(Engine& engine, const std::string& nameOrFile, std::string& error);

    // The message of the last scene load that failed; empty when it loaded.
    const std::string& lastLoadError() const { return lastLoadError_; }

    // --- Copies at run time. Templates were checked when they loaded; a copy
    // that still fails logs the error and returns nullptr.
    SceneObject* Instantiate(Scene& scene, const TemplateRef& source, Transform* parent);
    SceneObject& Clone(SceneObject& original, Transform* parent);

    const ComponentRegistry& registry() const { return registry_; }
    AssetLibrary& assets() { return assets_; }
    TemplateLibrary& templates() { return templates_; }
    SceneList& scenes() { return scenes_; }
    const std::filesystem::path& assetsFolder() const { return folder_; }

private:
    bool Build(Engine& engine, int index);

    const ComponentRegistry& registry_;
    std::filesystem::path folder_;
    AssetLibrary assets_;
    TemplateLibrary templates_;
    SceneList scenes_;
    std::string lastLoadError_;
};

} // namespace platform
