/*
 * Resolves the object references of one loaded file. A reference is either {"id": N}, looked up in
 * the scope's id map, or a path walked from the scope's roots. Any other form, or a miss, gives
 * nullptr with the reason in error.
 */
#include "platform/scene/LoadScope.h"

#include "platform/core/Scene.h"
#include "platform/scene/ObjectPath.h"

#include <fmt/format.h>

namespace platform {

SceneObject* FindObjectBelow(const SceneObject& root, std::string_view path) {
    std::vector<SceneObject*> children;
    for (std::size_t i = 0; i < root.transform().childCount(); ++i)
        children.push_back(&root.transform().GetChild(i).object());
    return FindObjectByPath(children, path);
}

SceneObject* LoadScopeResolver::FindObject(const Json& ref, std::string& error) {
    // An object with a second key beside id is not taken as an id; it falls through to the error
    // for non-strings.
    if (ref.is_object() && ref.size() == 1 && ref.contains("id")) {
        const Json& id = ref["id"];
        if (!id.is_number_integer()) {
            error = "an id must be a whole number, got " + DescribeJson(id);
            return nullptr;
        }
        const auto it = scope_.ids.find(id.get<std::int64_t>());
        if (it != scope_.ids.end()) return it->second;
        error = fmt::format("no object with id {} in {}", id.get<std::int64_t>(), scope_.file);
        return nullptr;
    }
    if (!ref.is_string()) {
        error = "expected an object path or {\"id\": N}, got " + DescribeJson(ref);
        return nullptr;
    }
    const std::string& path = ref.get_ref<const std::string&>();
    SceneObject* found = nullptr;
    if (scope_.alias.empty()) {
        found = FindObjectByPath(scope_.roots, path);
    } else if (!scope_.roots.empty()) {
        // Paths in a template start at its root, by the name the file gives it.
        SceneObject* root = scope_.roots.front();
        const auto slash = path.find('/');
        // Without a slash, find gives npos and head is the whole path. For "Tree/Trunk", slash is
        // 4, head is "Tree", and "Trunk" is looked up from the root's children.
        const std::string_view head = std::string_view(path).substr(0, slash);
        // The copy has a single root, so "Tree[1]" finds nothing.
        if (head == scope_.alias || head == scope_.alias + "[0]") {
            if (slash == std::string::npos) {
                found = root;
            } else {
                found = FindObjectBelow(*root, std::string_view(path).substr(slash + 1));
            }
        }
    }
    if (!found) error = fmt::format("no object at path \"{}\" in {}", path, scope_.file);
    return found;
}

Json LoadScopeResolver::NameObject(const SceneObject& object) {
    return ObjectPath(object);
}

} // namespace platform
