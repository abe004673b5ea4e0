/*
 * Builds scene objects from a parsed scene document or a template, both through a LoadBuilder
 * working between BeginLoad and EndLoad. Load rejects a malformed document before building
 * anything, then makes one root per entry. Instantiate wraps its template in a one-key placement
 * and sends it down the same path. Check runs Instantiate inside a load of its own and discards
 * the copy.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/core/Scene.h"
#include "platform/scene/LoadBuilder.h"
#include "platform/scene/Template.h"

#include <fmt/format.h>

namespace platform {

LoadResult SceneLoader::LoadFile(Scene& scene, const std::filesystem::path& file) const {
    Json doc;
    std::string text;
    if (auto r = ReadJsonFile(file, doc, text); !r) return r;
    return Load(scene, doc, file.string(), &text);
}

LoadResult SceneLoader::Load(Scene& scene, const Json& document, const std::string& file,
                             const std::string* text) const {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        return LoadResult::Fail(
            fmt::format("{}: a scene file is an object with a list \"objects\"", file));
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects" && it.key() != "name")
            return LoadResult::Fail(fmt::format(
                "{}: unknown key \"{}\" (a scene file has name and objects)", file, it.key()));
    if (document.contains("name")) {
        if (!document["name"].is_string())
            return LoadResult::Fail(fmt::format("{}: \"name\" must be a string", file));
        scene.SetName(document["name"].get<std::string>());
    }

    LoadBuilder b(scene, nullptr, registry_, assets_, templates_);
    LoadScope& scope = b.NewScope();
    scope.file = file;
    scope.document = &document;
    scope.text = text;
    scene.BeginLoad();
    const bool ok = b.Guarded(file, [&] {
        const Json& objects = document["objects"];
        // Every entry is built before any field is read, so a reference in the first object can
        // point to the last one.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            SceneObject* o = b.BuildEntry(objects[i], nullptr, scope, 0, i);
            if (!o) return false;
            scope.roots.push_back(o);
        }
        return b.ReadFields() && b.CheckBuilt();
    });
    // Undo must come before EndLoad, which would otherwise wake the half-built objects.
    if (!ok) b.Undo();
    scene.EndLoad();
    return ok ? LoadResult::Ok() : LoadResult::Fail(b.error);
}

LoadResult SceneLoader::Instantiate(Scene& scene, const Template& source, Transform* parent,
                                    SceneObject** out) const {
    if (out) *out = nullptr;
    // Placed like a template in a file, from an outer scope that names nothing else.
    Json placement = {{"template", source.name()}};
    // Answers the source's own name with the source itself, so it need not be in templates_ and
    // wins over a template of the same name there. Other names, such as templates placed inside
    // it, go to rest, which may be null.
    struct One : TemplateSource {
        const Template* only;
        const TemplateSource* rest;
        const Template* FindTemplate(std::string_view name) const override {
            if (name == only->name()) return only;
            return rest ? rest->FindTemplate(name) : nullptr;
        }
    } lookup;
    lookup.only = &source;
    lookup.rest = templates_;
    LoadBuilder placed(scene, parent, registry_, assets_, &lookup);
    LoadScope& outer = placed.NewScope();
    outer.file = source.file();
    scene.BeginLoad();
    SceneObject* root = nullptr;
    const bool ok = placed.Guarded(source.file(), [&] {
        root = placed.BuildEntry(placement, parent, outer, 0, 0);
        return root && placed.ReadFields() && placed.CheckBuilt();
    });
    if (!ok) placed.Undo();
    scene.EndLoad();
    if (!ok) return LoadResult::Fail(placed.error);
    // Set only on success, since after Undo root may point to a removed object.
    if (out) *out = root;
    return LoadResult::Ok();
}

LoadResult SceneLoader::Check(Scene& scratch, const Template& source) const {
    scratch.BeginLoad(); // nothing built here wakes
    SceneObject* root = nullptr;
    LoadResult r = Instantiate(scratch, source, nullptr, &root);
    // Destroyed before the outer EndLoad, so the copy is gone when the scene wakes. After a
    // failure root is null and Instantiate has already undone its work.
    if (root) scratch.DestroyImmediate(*root);
    scratch.EndLoad();
    return r;
}

} // namespace platform
