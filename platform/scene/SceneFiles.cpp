/*
 * Ties the asset, template and scene libraries to the engine. LoadLibraries fills them, Install
 * hands the engine a callback and the scene count, and the callback leads to Build, which runs a
 * SceneLoader on the file at the given index. Run-time copies go through Instantiate for templates
 * and Clone for live objects.
 */
#include "platform/scene/SceneFiles.h"

#include "platform/core/Engine.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/SceneLoader.h"

#include <fmt/format.h>

#include <system_error>

namespace platform {

// templates_ receives the address of assets_, so assets_ must stay declared before it in the
// class. The registry is held by reference and must outlive this object.
SceneFiles::SceneFiles(const ComponentRegistry& registry, std::filesystem::path assetsFolder)
    : registry_(registry), folder_(std::move(assetsFolder)), assets_(registry),
      templates_(registry, &assets_) {}

LoadResult SceneFiles::LoadLibraries() {
    // Assets come before the templates, which hold a pointer to them; the first failure ends the
    // loading.
    if (auto r = assets_.LoadDirectory(folder_ / "config"); !r) return r;
    if (auto r = templates_.LoadDirectory(folder_ / "templates"); !r) return r;
    std::error_code ec;
    const auto list = folder_ / "scenes" / "scenes.json";
    if (std::filesystem::exists(list, ec)) return scenes_.LoadFile(list);
    return LoadResult::Ok();
}

void SceneFiles::Install(Engine& engine) {
    // The callback captures this object, so it must live as long as the engine may call it. The
    // count is a snapshot, hence the repeated Install after the list grows.
    engine.SetSceneBuilder([this](Engine& e, int index) { return Build(e, index); },
                           scenes_.size());
}

int SceneFiles::Resolve(Engine& engine, const std::string& nameOrFile, std::string& error) {
    // A listed name wins over a file path spelled the same.
    if (const int index = scenes_.IndexOf(nameOrFile); index >= 0) return index;
    std::error_code ec;
    const std::filesystem::path file(nameOrFile);
    if (file.extension() == ".json" && std::filesystem::is_regular_file(file, ec)) {
        const int index = scenes_.AddFile(file);
        Install(engine); // the list grew
        return index;
    }
    std::string names;
    for (int i = 0; i < scenes_.size(); ++i)
        names += (i ? ", " : "") + scenes_.name(i);
    error = fmt::format("no scene \"{}\": not a listed scene ({}) nor a .json file", nameOrFile,
                        names.empty() ? "none" : names);
    return -1;
}

bool SceneFiles::Build(Engine& engine, int index) {
    const SceneLoader loader(registry_, &assets_, &templates_);
    engine.scene().SetName(scenes_.name(index));
    LoadResult r = loader.LoadFile(engine.scene(), scenes_.file(index));
    // A successful load has an empty error, so this also clears the message of an earlier failure.
    lastLoadError_ = r.error;
    if (!r) engine.log().Error("scene load failed: {}", r.error);
    return r.ok();
}

SceneObject* SceneFiles::Instantiate(Scene& scene, const TemplateRef& source, Transform* parent) {
    if (!source) {
        scene.engine().log().Error("Instantiate: the template reference is empty");
        return nullptr;
    }
    const SceneLoader loader(registry_, &assets_, &templates_);
    SceneObject* root = nullptr;
    if (auto r = loader.Instantiate(scene, *source.get(), parent, &root); !r) {
        scene.engine().log().Error("Instantiate: {}", r.error);
        return nullptr;
    }
    return root;
}

SceneObject& SceneFiles::Clone(SceneObject& original, Transform* parent) {
    return CloneObject(registry_, original, parent);
}

} // namespace platform
