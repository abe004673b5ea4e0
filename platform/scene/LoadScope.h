#pragma once
// LoadScope: the objects one file of a load (a scene, or one copy of a template)
// can refer to, and the resolver that finds them for the fields it reads. Used by
// SceneLoader only.

#include "platform/scene/FieldContext.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class SceneObject;

// The objects one file (a scene, or one copy of a template) can refer to.
struct LoadScope {
    std::string file;
    std::vector<SceneObject*> roots; // scene: its roots; template copy: the copy's root
    std::string alias;               // template copy: the root's name in the template file
    std::unordered_map<std::int64_t, SceneObject*> ids;
    const Json* document = nullptr;    // the whole file, to find a value's path for messages
    const std::string* text = nullptr; // the file's text when known, for lines in messages
};

class LoadScopeResolver : public ReferenceResolver {
public:
    explicit LoadScopeResolver(const LoadScope& scope) : scope_(scope) {}

    SceneObject* FindObject(const Json& ref, std::string& error) override;
    Json NameObject(const SceneObject& object) override;

private:
    const LoadScope& scope_;
};

// The object at `path` among the descendants of `root` (the path starts at one
// of its children).
SceneObject* FindObjectBelow(const SceneObject& root, std::string_view path);

} // namespace platform
