// LoadBuilder, creating objects and components from the entries of a file.
#include "platform/scene/LoadBuilder.h"

#include "platform/core/Scene.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectPath.h"

namespace platform {

// Turns the JSON entries of a file into scene objects, parents before children, and attaches their
// components. BuildEntry checks an entry, creates the object, then applies layer, id, pose,
// components and children in that order, calling itself for each child and handing entries with a
// "template" key to Place. Field values are not read here: AddComponents queues them in reads_,
// because a reference may point to an object created later. The first failure sets the error and
// travels up as false or nullptr, leaving what was already created for Undo to remove.
bool LoadBuilder::CheckKeys(const Json& e, std::initializer_list<std::string_view> allowed,
                            const std::string& file, const std::function<std::string()>& where,
                            std::string_view component) {
    // The entry must already be known to be an object: key() throws on iterators over other JSON
    // values.
    for (auto it = e.begin(); it != e.end(); ++it) {
        bool known = false;
        for (auto k : allowed)
            known = known || it.key() == k;
        if (!known) {
            std::string list;
            for (auto k : allowed)
                list += (list.empty() ? "" : ", ") + std::string(k);
            return Fail(file, where(),
                        fmt::format("unknown key \"{}\" (known: {})", it.key(), list), component);
        }
    }
    return true;
}

// Sets only the parts of the pose that are present. Place relies on this: a placement with just
// "position" moves the copy and keeps the rotation and scale its template gave it.
bool LoadBuilder::ApplyPose(const Json& e, SceneObject& o, const std::string& file) {
    FieldContext ctx;
    Vec3 v{0.f};
    Quat q = math::Identity();
    if (e.contains("position")) {
        if (!FieldCodec<Vec3>::Read(e["position"], v, ctx))
            return Fail(file, ObjectPath(o), "field \"position\": " + ctx.errorMessage());
        o.transform().SetLocalPosition(v);
    }
    if (e.contains("rotation")) {
        if (!FieldCodec<Quat>::Read(e["rotation"], q, ctx))
            return Fail(file, ObjectPath(o), "field \"rotation\": " + ctx.errorMessage());
        o.transform().SetLocalRotation(q);
    }
    if (e.contains("scale")) {
        if (!FieldCodec<Vec3>::Read(e["scale"], v, ctx))
            return Fail(file, ObjectPath(o), "field \"scale\": " + ctx.errorMessage());
        o.transform().SetLocalScale(v);
    }
    return true;
}

// Names an entry that has no object, and so no path, yet. The index counts from 0, so the third
// entry of a list shows as 2.
std::string LoadBuilder::EntryWhere(Transform* parent, std::size_t index) {
    return parent ? fmt::format("{}/<child {}>", ObjectPath(parent->object()), index)
                  : fmt::format("<object {}>", index);
}

SceneObject* LoadBuilder::BuildEntry(const Json& e, Transform* parent, LoadScope& scope, int depth,
                                     std::size_t index) {
    const auto where = [&] { return EntryWhere(parent, index); };
    // Set before the first check, since Fail takes its line number from the node noted last.
    AtNode(e, scope);
    // Bounds the recursion. Depth 128 still builds and 129 fails; Place passes depth + 1 for a
    // template's root, so nested templates use up levels as children do.
    if (depth > kMaxDepth) {
        Fail(scope.file, where(), fmt::format("objects nest deeper than {} levels", kMaxDepth));
        return nullptr;
    }
    if (!e.is_object()) {
        Fail(scope.file, where(), "expected an object, got " + DescribeJson(e));
        return nullptr;
    }
    // Must come before the key check below, because a placement allows other keys ("overrides",
    // but no "components" or "children").
    if (e.contains("template")) return Place(e, parent, scope, depth, index);
    if (!CheckKeys(e,
                   {"name", "id", "active", "layer", "position", "rotation", "scale", "components",
                    "children"},
                   scope.file, where))
        return nullptr;
    // The order of the tests matters: operator[] on a const Json needs the key to exist, and
    // get<std::string>() throws on other types.
    if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
        Fail(scope.file, where(), "\"name\" must be a non-empty string");
        return nullptr;
    }
    const std::string& name = e["name"].get_ref<const std::string&>();
    if (name.find('/') != std::string::npos) {
        Fail(scope.file, where(), "a name cannot hold '/'");
        return nullptr;
    }
    SceneObject& o = scene_.CreateObject(name, parent);
    // Noted at once, so that a failure in any later step can still be undone. Deeper objects are
    // not noted, as they go away with their top object.
    if (parent == topParent_) NoteCreatedTop(o);
    // Pushed before any component or child is made. Place counts on this order to find the entry
    // of a copy's root. The JSON node is kept by address, so the document must outlive the load.
    made_.push_back({&o, nullptr, nullptr, &e, &scope});
    // The path only for messages: working it out walks the siblings.
    const auto path = [&o] { return ObjectPath(o); };

    // Only the type is checked here; the value is applied at the end, after the components and
    // children exist.
    if (e.contains("active") && !e["active"].is_boolean()) {
        Fail(scope.file, path(), "\"active\" must be true or false");
        return nullptr;
    }
    if (!ApplyLayerAndId(e, o, scope, scope.file)) return nullptr;
    if (!ApplyPose(e, o, scope.file)) return nullptr;
    if (e.contains("components") && !AddComponents(e["components"], o, scope)) return nullptr;
    // AddComponents moved the message position to the last component, so it is brought back to
    // this entry.
    AtNode(e, scope);
    if (e.contains("children")) {
        const Json& children = e["children"];
        if (!children.is_array()) {
            Fail(scope.file, path(), "\"children\" must be a list, got " + DescribeJson(children));
            return nullptr;
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!BuildEntry(children[i], &o.transform(), scope, depth + 1, i)) return nullptr;
            AtNode(e, scope);
        }
    }
    if (e.contains("active")) o.SetActive(e["active"].get<bool>());
    return &o;
}

// The id goes into the scope passed in. Place passes the placing file's scope, so the root of a
// copy can have one id inside its template and another in the file that places it.
bool LoadBuilder::ApplyLayerAndId(const Json& e, SceneObject& o, LoadScope& scope,
                                  const std::string& file) {
    // The path only for messages: working it out walks the siblings.
    const auto path = [&o] { return ObjectPath(o); };
    if (e.contains("layer")) {
        const Json& layer = e["layer"];
        // The range is tested on the 64-bit value before narrowing to int: 4294967297 is refused
        // here instead of turning into layer 1. A value such as 3.0 is refused too, as it is not
        // stored as an integer.
        if (!layer.is_number_integer() || layer.get<std::int64_t>() < 0 ||
            layer.get<std::int64_t>() > 31)
            return Fail(file, path(),
                        "\"layer\" must be a whole number from 0 to 31, got " +
                            DescribeJson(layer));
        o.SetLayer(layer.get<int>());
    }
    if (e.contains("id")) {
        const Json& id = e["id"];
        if (!id.is_number_integer())
            return Fail(file, path(), "\"id\" must be a whole number, got " + DescribeJson(id));
        // emplace leaves an existing entry untouched, so on a duplicate the iterator gives the
        // first owner of the id for the message.
        const auto [it, inserted] = scope.ids.emplace(id.get<std::int64_t>(), &o);
        if (!inserted)
            return Fail(file, path(),
                        fmt::format("id {} is already used by \"{}\"", id.get<std::int64_t>(),
                                    ObjectPath(*it->second)));
    }
    return true;
}

bool LoadBuilder::AddComponents(const Json& list, SceneObject& o, LoadScope& scope) {
    // The path only for messages: working it out walks the siblings.
    const auto path = [&o] { return ObjectPath(o); };
    if (!list.is_array())
        return Fail(scope.file, path(), "\"components\" must be a list, got " + DescribeJson(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        AtNode(c, scope);
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return Fail(scope.file, path(),
                        fmt::format("component {}: expected {{\"type\": \"ClassName\", ...}}", i));
        const std::string& typeName = c["type"].get_ref<const std::string&>();
        if (!CheckKeys(c, {"type", "enabled", "fields"}, scope.file, path, typeName)) return false;
        const ClassInfo* type = registry_.Find(typeName);
        if (!type || type->kind() != ClassKind::Component)
            return Fail(scope.file, path(), "unknown component class", typeName);
        if (type->abstract())
            return Fail(scope.file, path(), "the class is abstract and cannot be created",
                        typeName);
        // Checked before Create, so a bad entry adds no component to the object.
        if (c.contains("enabled") && !c["enabled"].is_boolean())
            return Fail(scope.file, path(), "\"enabled\" must be true or false", typeName);
        Component& made = type->Create(o);
        made_.push_back({&o, &made, type, &c, &scope});
        if (c.contains("enabled")) made.SetEnabled(c["enabled"].get<bool>());
        // Queued with the scope of the file that wrote the fields, where their references resolve.
        // Without "fields" nothing is queued and the component stays as Create and SetEnabled left
        // it.
        if (c.contains("fields")) reads_.push_back({&made, type, &c["fields"], &scope, scope.file});
    }
    return true;
}

} // namespace platform
