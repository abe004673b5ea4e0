#pragma once
// SceneLoader: builds scene objects from scene files and templates.
//
// A load runs in three steps: every object and component of the file (and of
// the templates it places) is created; then every field is read, with every
// reference resolved, and each object's world pose and each component's class
// checks are run (ClassBuilder::Check); then the scene wakes (Scene::BeginLoad/EndLoad: every
// Awake before any Start). If any step fails, everything the load created is
// removed before anything woke, and the result names the file, the object path,
// the component and the field. The file format is described in
// docs/scene-format.md.

#include "platform/scene/FieldContext.h"
#include "platform/scene/LoadResult.h"

#include <filesystem>
#include <string>

namespace platform {

// No object's world position, nor the size its scale gives it, goes beyond
// this many metres from the origin (the engine works in floats).
inline constexpr float kMaxWorldCoordinate = 100000.f;

class ComponentRegistry;
class Scene;
class SceneObject;
class Template;
class Transform;

class SceneLoader {
public:
    // `assets` and `templates` may be null when the files refer to none.
    SceneLoader(const ComponentRegistry& registry, const AssetSource* assets,
                const TemplateSource* templates)
        : registry_(registry), assets_(assets), templates_(templates) {}

    // Adds the objects of a scene file to `scene` (usually empty) and wakes them.
    LoadResult LoadFile(Scene& scene, const std::filesystem::path& file) const;
    // The same for a parsed document; `file` names it in messages, and with its
    // `text` messages give the line.
    LoadResult Load(Scene& scene, const Json& document, const std::string& file,
                    const std::string* text = nullptr) const;

    // Copies a template's tree under `parent` (nullptr: a new root). The copy's
    // references into its own tree point at the copies. It wakes at once unless
    // the scene is loading. `out` receives the copy's root.
    LoadResult Instantiate(Scene& scene, const Template& source, Transform* parent,
                           SceneObject** out = nullptr) const;

    // Builds a template in `scene` without waking anything and without keeping
    // it when it fails: the check a template library runs on each template. The
    // caller owns a scene it throws away afterwards.
    LoadResult Check(Scene& scratch, const Template& source) const;

private:
    const ComponentRegistry& registry_;
    const AssetSource* assets_;
    const TemplateSource* templates_;
};

} // namespace platform
