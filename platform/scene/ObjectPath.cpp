/*
 * Turns object paths into objects and objects back into paths. FindObjectByPath cuts the path at
 * '/', lets ParseSegment split each piece into name and index, and goes down one level per piece;
 * ObjectPath climbs the other way by recursion. ScenePathResolver puts both behind the interface
 * for references in JSON.
 */
#include "platform/scene/ObjectPath.h"

#include "platform/core/Scene.h"

#include <charconv>
#include <vector>

namespace platform {

namespace {

// Splits "Name[2]" into ("Name", 2); "Name" into ("Name", 0). False when malformed.
bool ParseSegment(std::string_view segment, std::string_view& name, std::size_t& index) {
    index = 0;
    name = segment;
    if (segment.empty()) return false;
    if (segment.back() != ']') return true;
    const auto open = segment.rfind('[');
    // For "Name[2]" the size is 7 and open is 4: 6 > 6 is false, and the digits are one character
    // from position 5. For "Name[]" 6 > 5 holds, so empty brackets are malformed.
    if (open == std::string_view::npos || open + 2 > segment.size() - 1) return false;
    const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The end check rejects trailing characters as in "A[2x]"; an index too large for size_t sets
    // ec.
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    name = segment.substr(0, open);
    return !name.empty();
}

} // namespace

SceneObject* FindObjectByPath(std::span<SceneObject* const> roots, std::string_view path) {
    if (path.empty()) return nullptr;
    SceneObject* current = nullptr;
    std::size_t start = 0;
    // The bound includes path.size() so that "A/" yields an empty last segment, which ParseSegment
    // rejects, rather than passing as "A".
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::string_view segment = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        std::string_view name;
        std::size_t index = 0;
        if (!ParseSegment(segment, name, index)) return nullptr;
        SceneObject* next = nullptr;
        // Counts the namesakes still to pass over. For "A[1]" among the siblings A, B, A the first
        // A lowers skip to 0, B does not match, and the second A is taken.
        std::size_t skip = index;
        auto visit = [&](SceneObject& candidate) {
            if (next || candidate.name() != name) return;
            if (skip == 0)
                next = &candidate;
            else
                --skip;
        };
        if (!current) {
            for (SceneObject* r : roots)
                visit(*r);
        } else {
            const Transform& t = current->transform();
            for (std::size_t i = 0; i < t.childCount(); ++i)
                visit(t.GetChild(i).object());
        }
        current = next;
        if (!current) return nullptr;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return current;
}

SceneObject* FindObjectByPath(const Scene& scene, std::string_view path) {
    std::vector<SceneObject*> roots;
    roots.reserve(scene.roots().size());
    for (const auto& r : scene.roots())
        roots.push_back(r.get());
    return FindObjectByPath(roots, path);
}

// Counts same-named siblings up to the object itself, so the third "Lamp" under "Room" becomes
// "Room/Lamp[2]" and the first stays "Room/Lamp". The cost grows with depth and sibling count,
// since the recursion repeats the walk for each ancestor.
std::string ObjectPath(const SceneObject& object) {
    // Index among the siblings of the same name that come before it.
    std::size_t index = 0;
    const Transform* parent = object.transform().parent();
    if (parent) {
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            const SceneObject& s = parent->GetChild(i).object();
            if (&s == &object) break;
            if (s.name() == object.name()) ++index;
        }
    } else {
        for (const auto& r : object.scene().roots()) {
            if (r.get() == &object) break;
            if (r->name() == object.name()) ++index;
        }
    }
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "[" + std::string.
    std::string path = parent ? ObjectPath(parent->object()) + '/' : std::string();
    path += object.name();
    if (index > 0) path.append("[").append(std::to_string(index)).append("]");
    return path;
}

// Accepts a string alone; `error` is written on failure and left as it was on success.
SceneObject* ScenePathResolver::FindObject(const Json& reference, std::string& error) {
    if (!reference.is_string()) {
        error = "expected an object path, got " + DescribeJson(reference);
        return nullptr;
    }
    const std::string& path = reference.get_ref<const std::string&>();
    SceneObject* o = FindObjectByPath(scene_, path);
    if (!o) error = "no object at path \"" + path + "\"";
    return o;
}

Json ScenePathResolver::NameObject(const SceneObject& object) {
    return ObjectPath(object);
}

} // namespace platform
