#pragma once
// Object paths: names from a root joined by '/'. Where siblings share a name,
// "Name[2]" is the third of them (0-based); "Name" alone is the first.
// The same form is used in scene files, by the driver and in messages.

#include "platform/scene/FieldContext.h"

#include <span>
#include <string>
#include <string_view>

namespace platform {

class Scene;
class SceneObject;

// The object at `path` among `roots` and their descendants; nullptr when absent
// or when the path is malformed ("A//B", "A[x]").
SceneObject* FindObjectByPath(std::span<SceneObject* const> roots, std::string_view path);
SceneObject* FindObjectByPath(const Scene& scene, std::string_view path);

// The path of `object` from its root, with [i] only where a sibling before it
// has the same name. FindObjectByPath(scene, ObjectPath(o)) == &o.
std::string ObjectPath(const SceneObject& object);

// Resolves references by path in a live scene and writes them as paths.
class ScenePathResolver : public ReferenceResolver {
public:
    explicit ScenePathResolver(const Scene& scene) : scene_(scene) {}
    SceneObject* FindObject(const Json& reference, std::string& error) override;
    Json NameObject(const SceneObject& object) override;

private:
    const Scene& scene_;
};

} // namespace platform
