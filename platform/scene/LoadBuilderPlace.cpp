// LoadBuilder, placing a template: a copy of its tree in a scope of its own,
// then the placement's own values and overrides over it.
#include "platform/scene/LoadBuilder.h"

#include "platform/core/Scene.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Template.h"

namespace platform {

// Builds a copy of a template's tree and lays the placement's own values and overrides over it.
// BuildEntry calls this for entries with a "template" key, and this calls BuildEntry for the
// template's root, so nested templates recurse through both, with placing_ holding the chain in
// progress. Entries of the copy use a new scope, while the placement's values use the scope of the
// file that places it. Overrides are only queued here; ReadFields applies them later.
SceneObject* LoadBuilder::Place(const Json& e, Transform* parent, LoadScope& scope, int depth,
                                std::size_t index) {
    const auto where = [&] { return EntryWhere(parent, index); };
    AtNode(e, scope);
    if (!CheckKeys(e,
                   {"template", "name", "id", "active", "layer", "position", "rotation", "scale",
                    "overrides"},
                   scope.file, where))
        return nullptr;
    if (!e["template"].is_string()) {
        Fail(scope.file, where(), "\"template\" must be a template name");
        return nullptr;
    }
    const std::string& name = e["template"].get_ref<const std::string&>();
    const Template* source = templates_ ? templates_->FindTemplate(name) : nullptr;
    if (!source) {
        Fail(scope.file, where(), fmt::format("no template named \"{}\"", name));
        return nullptr;
    }
    // Only templates still being copied count. If A places B and B places A, the chain holds A and
    // B when A comes up again, and it is refused. Placing A twice side by side is fine, since it
    // is popped after each copy.
    for (const Template* t : placing_) {
        if (t == source) {
            Fail(scope.file, where(), fmt::format("template \"{}\" places itself", name));
            return nullptr;
        }
    }
    if (e.contains("name") && (!e["name"].is_string() || e["name"].get<std::string>().empty() ||
                               e["name"].get<std::string>().find('/') != std::string::npos)) {
        Fail(scope.file, where(), "\"name\" must be a non-empty string without '/'");
        return nullptr;
    }
    if (e.contains("active") && !e["active"].is_boolean()) {
        Fail(scope.file, where(), "\"active\" must be true or false");
        return nullptr;
    }

    // The copy: its own scope, so its references stay inside it.
    LoadScope& inner = NewScope();
    inner.file = source->file();
    inner.document = &source->document();
    // Without text the pointer stays null, and messages about this file leave out the line.
    inner.text = source->text().empty() ? nullptr : &source->text();
    inner.alias = source->root().is_object() && source->root().contains("name") &&
                          source->root()["name"].is_string()
                      ? source->root()["name"].get<std::string>()
                      : std::string();
    placing_.push_back(source);
    // BuildEntry records the root before anything below it, so this index will be the root's
    // entry. An index is kept because a pointer would dangle when made_ grows.
    const std::size_t rootMade = made_.size();
    SceneObject* root = BuildEntry(source->root(), parent, inner, depth + 1, index);
    placing_.pop_back();
    if (!root) return nullptr;
    // The build left the message position inside the template's file; what follows concerns the
    // placement again.
    AtNode(e, scope);
    inner.roots.push_back(root);
    // Covers a template whose root has no name of its own, such as one that places another
    // template. It must run before SetName below, so that the alias does not take the placement's
    // name.
    if (inner.alias.empty()) inner.alias = root->name();

    // The placement's own values, over the template's.
    // Messages about the copy's place in the world point at the placement.
    made_[rootMade].node = &e;
    // Node and scope have to change together: the line is found by searching the scope's document
    // for the node's address.
    made_[rootMade].scope = &scope;
    if (e.contains("name")) root->SetName(e["name"].get<std::string>());
    if (!ApplyLayerAndId(e, *root, scope, scope.file)) return nullptr;
    if (!ApplyPose(e, *root, scope.file)) return nullptr;
    if (e.contains("overrides")) {
        const Json& overrides = e["overrides"];
        // Worked out after SetName, so messages show the copy under its final name.
        const std::string path = ObjectPath(*root);
        // Fail returns false, which is no pointer; the comma operator runs it and then yields
        // nullptr. The returns below do the same.
        if (!overrides.is_array())
            return Fail(scope.file, path, "\"overrides\" must be a list"), nullptr;
        for (std::size_t i = 0; i < overrides.size(); ++i) {
            const Json& ov = overrides[i];
            AtNode(ov, scope);
            const std::string at = fmt::format("{} (override {})", path, i);
            if (!ov.is_object() || !ov.contains("component") || !ov["component"].is_string() ||
                !ov.contains("fields"))
                return Fail(scope.file, at,
                            "expected {\"path\": ..., \"component\": ..., \"fields\": {...}}"),
                       nullptr;
            if (!CheckKeys(ov, {"path", "component", "fields"}, scope.file, [&at] { return at; }))
                return nullptr;
            // A missing or empty "path" means the root of the copy.
            SceneObject* target = root;
            if (ov.contains("path")) {
                if (!ov["path"].is_string())
                    return Fail(scope.file, at, "\"path\" must be a path inside the copy"), nullptr;
                const std::string& rel = ov["path"].get_ref<const std::string&>();
                if (!rel.empty()) {
                    target = FindObjectBelow(*root, rel);
                    if (!target)
                        return Fail(scope.file, at,
                                    fmt::format("the copy has no object at \"{}\"", rel)),
                               nullptr;
                }
            }
            const std::string& typeName = ov["component"].get_ref<const std::string&>();
            const ClassInfo* type = registry_.Find(typeName);
            if (!type || type->kind() != ClassKind::Component)
                return Fail(scope.file, at, "unknown component class", typeName), nullptr;
            Component* found = nullptr;
            // If several components match, the first in the object's list takes the override.
            for (const auto& c : target->components())
                if (!found && type->IsInstance(*c)) found = c.get();
            if (!found)
                return Fail(scope.file, ObjectPath(*target), "no such component to override",
                            typeName),
                       nullptr;
            // Read with the component's own class if the registry has it, otherwise with the class
            // named in the override. This entry lands behind those queued while the copy was
            // built: if the template writes 2 to a field and the override 5, the 2 is read first
            // and the 5 after it.
            reads_.push_back({found, registry_.ClassOf(*found) ? registry_.ClassOf(*found) : type,
                              &ov["fields"], &scope, scope.file});
        }
    }
    // BuildEntry has already applied the template's own "active", so the placement's value comes
    // last and replaces it.
    if (e.contains("active")) root->SetActive(e["active"].get<bool>());
    return root;
}

} // namespace platform
