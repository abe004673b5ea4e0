/*
 * Builds live objects from JSON in stages. BuildEntry goes down through the entries, creating
 * objects and components and queuing their field values; Place does the same for a template,
 * giving the copy a Scope of its own. Once the whole tree exists, ReadFields reads the queue, so a
 * reference may point at something later in the file, and CheckBuilt examines the result. Load and
 * Instantiate drive these stages between BeginLoad and EndLoad, and on the first failure call Undo
 * and return its message.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/core/Scene.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonLocator.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Template.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

constexpr int kMaxDepth = 128; // nesting of children and templates

// The object at `path` among the descendants of `root` (the path starts at one
// of its children).
SceneObject* FindObjectBelow(const SceneObject& root, std::string_view path) {
    // The children stand in for the roots, so the first segment of the path names a child and an
    // index such as "[1]" counts among the children.
    std::vector<SceneObject*> children;
    for (std::size_t i = 0; i < root.transform().childCount(); ++i)
        children.push_back(&root.transform().GetChild(i).object());
    return FindObjectByPath(children, path);
}

// The objects one file (a scene, or one copy of a template) can refer to.
struct Scope {
    std::string file;
    std::vector<SceneObject*> roots; // scene: its roots; template copy: the copy's root
    std::string alias;               // template copy: the root's name in the template file
    // Ids are unique within one scope. Two copies of the same template each have their own map, so
    // the ids in its file do not collide.
    std::unordered_map<std::int64_t, SceneObject*> ids;
    const Json* document = nullptr;    // the whole file, to find a value's path for messages
    const std::string* text = nullptr; // the file's text when known, for lines in messages
};

// Resolves the references written in one file against that file's Scope. It must be used after
// building has ended, because ids, roots and alias are filled in along the way.
class ScopeResolver : public ReferenceResolver {
public:
    explicit ScopeResolver(const Scope& scope) : scope_(scope) {}

    SceneObject* FindObject(const Json& ref, std::string& error) override {
        // An id reference has "id" as its single key; an object with a further key falls through
        // to the error about the expected form.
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
        // An empty alias marks a scene, whose paths start at its roots.
        if (scope_.alias.empty()) {
            found = FindObjectByPath(scope_.roots, path);
        } else if (!scope_.roots.empty()) {
            // Paths in a template start at its root, by the name the file gives it.
            SceneObject* root = scope_.roots.front();
            const auto slash = path.find('/');
            const std::string_view head = std::string_view(path).substr(0, slash);
            // With the alias "Crate", the path "Crate" is the copy's root and "Crate/Lid" looks
            // for "Lid" among its children. The alias is compared instead of the live name because
            // a placement may rename the root, while the paths inside the template file keep the
            // old name. "[0]" is accepted since it means the first, and a copy has one root.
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

    Json NameObject(const SceneObject& object) override { return ObjectPath(object); }

private:
    const Scope& scope_;
};

// One load: creates objects, then reads fields, keeping what it needs to undo.
class Builder {
public:
    // Builds under `topParent` (nullptr: at the scene's root).
    Builder(Scene& scene, Transform* topParent, const ComponentRegistry& registry,
            const AssetSource* assets, const TemplateSource* templates)
        : scene_(scene), topParent_(topParent), registry_(registry), assets_(assets),
          templates_(templates) {}

    // Creates one entry of `scope`'s file under `parent`; nullptr after a failure.
    // `index`: the entry's place in its list, for messages about an entry that
    // has no object yet.
    SceneObject* BuildEntry(const Json& e, Transform* parent, Scope& scope, int depth,
                            std::size_t index);
    bool ReadFields();
    // After every field is read: each object's place in the world, then the
    // checks of each component's class (ClassBuilder::Check).
    bool CheckBuilt();
    // Removes every object this load created at the top (and so everything below).
    void Undo() {
        // Handles are used because an object may be gone by now; get() then gives null and the
        // entry is skipped.
        for (auto& h : created_)
            if (SceneObject* o = h.get()) scene_.DestroyImmediate(*o);
        created_.clear();
    }
    void NoteCreatedTop(SceneObject& o) { created_.push_back(o.handle()); }
    // Runs `step`; an error of the JSON library inside it (a value of another
    // type than a check let through) fails the load like any other, naming
    // `file`, instead of leaving the program.
    template <class F> bool Guarded(const std::string& file, F&& step) {
        try {
            return step();
        } catch (const Json::exception& e) {
            error = fmt::format("{}: {}", file, e.what());
            return false;
        }
    }
    // Scopes are allocated one by one because made_, reads_ and the running build calls hold their
    // addresses, which must stay valid when scopes_ grows during a nested placement.
    Scope& NewScope() { return *scopes_.emplace_back(std::make_unique<Scope>()); }

    std::string error;

private:
    // An object or component this load made, with the entry that made it.
    struct Made {
        // These pointers refer into the scene and into the parsed documents, so both must outlive
        // the builder's checks.
        SceneObject* object;
        Component* component; // nullptr for the object itself
        const ClassInfo* type;
        const Json* node;
        const Scope* scope;
    };

    // Field values waiting for the tree to be complete. The queue's order counts: a template's own
    // fields enter it before the overrides of its placement, so the overrides are read later and
    // have the last word.
    struct PendingRead {
        Component* component;
        const ClassInfo* type;
        const Json* fields;
        Scope* scope;     // where references resolve
        std::string file; // where the fields were written
    };

    // "FILE[:LINE]: object "PATH"[, component "TYPE"]: WHAT". The line is the
    // one of the value the builder is at (AtNode), when the file's text is known.
    bool Fail(const std::string& file, const std::string& objectPath, std::string_view what,
              std::string_view component = {}) {
        // The result is false in every case, so a bool function can report and leave in one
        // statement.
        const std::string where = file + LineSuffix(file);
        error = component.empty() ? fmt::format("{}: object \"{}\": {}", where, objectPath, what)
                                  : fmt::format("{}: object \"{}\", component \"{}\": {}", where,
                                                objectPath, component, what);
        return false;
    }
    // The value messages point at: a node of `scope`'s file, and steps below it.
    void AtNode(const Json& node, const Scope& scope, std::vector<JsonStep> below = {}) {
        // Stores pointers, not copies, so the node must stay alive until the next call. It is
        // called ahead of the checks on a value, and again after work on a nested value has moved
        // the position.
        atNode_ = &node;
        atScope_ = &scope;
        atBelow_ = std::move(below);
    }
    std::string LineSuffix(const std::string& file) const {
        // The file names must agree: while the position is in a template, a message about the
        // scene file would otherwise carry a line number of the wrong text.
        if (!atScope_ || !atScope_->text || !atScope_->document || atScope_->file != file)
            return {};
        const auto line = LineOfValue(*atScope_->document, *atScope_->text, atNode_, atBelow_);
        return line ? ":" + std::to_string(*line) : std::string();
    }
    bool CheckKeys(const Json& e, std::initializer_list<std::string_view> allowed,
                   const std::string& file, const std::function<std::string()>& where,
                   std::string_view component = {});
    bool ApplyPose(const Json& e, SceneObject& o, const std::string& file);
    bool ApplyLayerAndId(const Json& e, SceneObject& o, Scope& scope, const std::string& file);
    bool AddComponents(const Json& list, SceneObject& o, Scope& scope);
    SceneObject* Place(const Json& e, Transform* parent, Scope& scope, int depth,
                       std::size_t index);

    Scene& scene_;
    // An object whose parent equals this one is a top object of the load, the kind Undo has to
    // remove itself.
    Transform* topParent_;
    const ComponentRegistry& registry_;
    const AssetSource* assets_;
    const TemplateSource* templates_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<PendingRead> reads_;
    std::vector<Made> made_;
    std::vector<Handle<SceneObject>> created_;
    std::vector<const Template*> placing_; // templates being copied, to catch cycles
    const Json* atNode_ = nullptr;         // see AtNode
    const Scope* atScope_ = nullptr;
    std::vector<JsonStep> atBelow_;
};

bool Builder::CheckKeys(const Json& e, std::initializer_list<std::string_view> allowed,
                        const std::string& file, const std::function<std::string()>& where,
                        std::string_view component) {
    // The entry must already be known to be an object, since keys are read from its iterator.
    // `where` is a function so that the path is worked out when a key is refused and not on the
    // good path.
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

// Touches just the parts of the pose that the entry names. For a placement this means that one
// giving "position" alone keeps the rotation and scale set by the template's root entry.
bool Builder::ApplyPose(const Json& e, SceneObject& o, const std::string& file) {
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

// "Parent/<child 2>", or "<object 2>" at the top.
std::string EntryWhere(Transform* parent, std::size_t index) {
    // The number is the 0-based place in the JSON list, so "<child 2>" is the third entry.
    return parent ? fmt::format("{}/<child {}>", ObjectPath(parent->object()), index)
                  : fmt::format("<object {}>", index);
}

// Creates the object, then its components, then its children by recursion. On null the message is
// in `error`, and whatever was already created stays in the scene until the caller runs Undo.
SceneObject* Builder::BuildEntry(const Json& e, Transform* parent, Scope& scope, int depth,
                                 std::size_t index) {
    const auto where = [&] { return EntryWhere(parent, index); };
    AtNode(e, scope);
    // The top entries have depth 0, so depths 0 to 128 pass and 129 fails. A placement uses up two
    // steps: one at depth 3 builds its template's root at 4 and that root's children at 5.
    if (depth > kMaxDepth) {
        Fail(scope.file, where(), fmt::format("objects nest deeper than {} levels", kMaxDepth));
        return nullptr;
    }
    if (!e.is_object()) {
        Fail(scope.file, where(), "expected an object, got " + DescribeJson(e));
        return nullptr;
    }
    // Placements branch off before the key check because they allow other keys: "overrides" is
    // known there, while "components" and "children" are not.
    if (e.contains("template")) return Place(e, parent, scope, depth, index);
    if (!CheckKeys(e,
                   {"name", "id", "active", "layer", "position", "rotation", "scale", "components",
                    "children"},
                   scope.file, where))
        return nullptr;
    if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
        Fail(scope.file, where(), "\"name\" must be a non-empty string");
        return nullptr;
    }
    const std::string& name = e["name"].get_ref<const std::string&>();
    // Paths are split at '/', so an object with one in its name could not be reached by path.
    if (name.find('/') != std::string::npos) {
        Fail(scope.file, where(), "a name cannot hold '/'");
        return nullptr;
    }
    SceneObject& o = scene_.CreateObject(name, parent);
    // Place hands its own parent on to the template's root, so the root of a template placed at
    // the top is noted here as well.
    if (parent == topParent_) NoteCreatedTop(o);
    // The object's record goes in before those of its components and children. Place relies on
    // this to find a copy's root at the position where made_ ended before the build.
    made_.push_back({&o, nullptr, nullptr, &e, &scope});
    // The path only for messages: working it out walks the siblings.
    const auto path = [&o] { return ObjectPath(o); };

    // The type is checked before anything is built below the object, though the flag itself is
    // applied at the very end, after the components and children.
    if (e.contains("active") && !e["active"].is_boolean()) {
        Fail(scope.file, path(), "\"active\" must be true or false");
        return nullptr;
    }
    if (!ApplyLayerAndId(e, o, scope, scope.file)) return nullptr;
    if (!ApplyPose(e, o, scope.file)) return nullptr;
    if (e.contains("components") && !AddComponents(e["components"], o, scope)) return nullptr;
    // AddComponents has moved the message position to the last component, so it is brought back to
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
            // The child's build left the position somewhere inside the child, or even in a
            // template's file.
            AtNode(e, scope);
        }
    }
    if (e.contains("active")) o.SetActive(e["active"].get<bool>());
    return &o;
}

// For a placement, `scope` is the one of the placing file, so its "id" becomes known there and not
// inside the template's copy.
bool Builder::ApplyLayerAndId(const Json& e, SceneObject& o, Scope& scope,
                              const std::string& file) {
    // The path only for messages: working it out walks the siblings.
    const auto path = [&o] { return ObjectPath(o); };
    if (e.contains("layer")) {
        const Json& layer = e["layer"];
        // A number written as 4.0 is a float to the library and is refused. The comparison is made
        // in 64 bits before narrowing to int, so 4294967296 is rejected instead of wrapping to
        // layer 0.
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
        // emplace leaves an existing entry alone, so on a duplicate `it` points at the first
        // holder of the id, which the message names.
        const auto [it, inserted] = scope.ids.emplace(id.get<std::int64_t>(), &o);
        if (!inserted)
            return Fail(file, path(),
                        fmt::format("id {} is already used by \"{}\"", id.get<std::int64_t>(),
                                    ObjectPath(*it->second)));
    }
    return true;
}

// Creates the components at once but only queues their fields: a field may refer to an object or
// component that does not exist yet.
bool Builder::AddComponents(const Json& list, SceneObject& o, Scope& scope) {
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
        // This check runs before the class is looked up, so an unknown key is reported ahead of an
        // unknown class.
        if (!CheckKeys(c, {"type", "enabled", "fields"}, scope.file, path, typeName)) return false;
        const ClassInfo* type = registry_.Find(typeName);
        if (!type || type->kind() != ClassKind::Component)
            return Fail(scope.file, path(), "unknown component class", typeName);
        if (type->abstract())
            return Fail(scope.file, path(), "the class is abstract and cannot be created",
                        typeName);
        if (c.contains("enabled") && !c["enabled"].is_boolean())
            return Fail(scope.file, path(), "\"enabled\" must be true or false", typeName);
        Component& made = type->Create(o);
        made_.push_back({&o, &made, type, &c, &scope});
        if (c.contains("enabled")) made.SetEnabled(c["enabled"].get<bool>());
        // The queue keeps a pointer to the JSON and to the scope in which references resolve. A
        // component without "fields" is not queued and keeps the values it was created with.
        if (c.contains("fields")) reads_.push_back({&made, type, &c["fields"], &scope, scope.file});
    }
    return true;
}

// Builds the template's root entry in a new inner scope, then lays the placement's own values over
// it in the outer scope. The order matters, as name, pose, layer and overrides need the finished
// copy to act on.
SceneObject* Builder::Place(const Json& e, Transform* parent, Scope& scope, int depth,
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
    // Without a template source every name counts as missing, so a placement fails with a message.
    const Template* source = templates_ ? templates_->FindTemplate(name) : nullptr;
    if (!source) {
        Fail(scope.file, where(), fmt::format("no template named \"{}\"", name));
        return nullptr;
    }
    // placing_ holds the templates from the outermost placement down to this one. If A places B
    // and B places A, the list is A, B when A comes up again, and the load stops. The same
    // template twice side by side is fine, because its entry is popped after each copy.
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
    Scope& inner = NewScope();
    inner.file = source->file();
    inner.document = &source->document();
    // An empty text becomes null, which LineSuffix takes as a sign to leave out the line.
    inner.text = source->text().empty() ? nullptr : &source->text();
    inner.alias = source->root().is_object() && source->root().contains("name") &&
                          source->root()["name"].is_string()
                      ? source->root()["name"].get<std::string>()
                      : std::string();
    placing_.push_back(source);
    // The next record in made_ will be the copy's root, even when that root is itself a placement
    // of another template.
    const std::size_t rootMade = made_.size();
    SceneObject* root = BuildEntry(source->root(), parent, inner, depth + 1, index);
    placing_.pop_back();
    if (!root) return nullptr;
    // The build left the position inside the template's file; messages from here on concern the
    // placement.
    AtNode(e, scope);
    inner.roots.push_back(root);
    // The template's root may itself be a placement without a "name"; the alias is then the name
    // the copy received. This must happen before the rename below, or the template's own paths
    // would have to use the placement's name.
    if (inner.alias.empty()) inner.alias = root->name();

    // The placement's own values, over the template's.
    // Messages about the copy's place in the world point at the placement.
    made_[rootMade].node = &e;
    made_[rootMade].scope = &scope;
    if (e.contains("name")) root->SetName(e["name"].get<std::string>());
    if (!ApplyLayerAndId(e, *root, scope, scope.file)) return nullptr;
    if (!ApplyPose(e, *root, scope.file)) return nullptr;
    if (e.contains("overrides")) {
        const Json& overrides = e["overrides"];
        // Taken after the rename, so messages show the name the placement gave.
        const std::string path = ObjectPath(*root);
        // Fail returns a bool, and the comma turns the result into the null pointer this function
        // returns.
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
            // An absent or empty "path" means the copy's root.
            SceneObject* target = root;
            if (ov.contains("path")) {
                if (!ov["path"].is_string())
                    return Fail(scope.file, at, "\"path\" must be a path inside the copy"), nullptr;
                const std::string& rel = ov["path"].get_ref<const std::string&>();
                if (!rel.empty()) {
                    // The path starts below the root, unlike a reference written in the template
                    // file, which begins with the root's name. "Lid" here is what "Crate/Lid" is
                    // there.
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
            // With several matching components on the object, the first in its list is taken.
            for (const auto& c : target->components())
                if (!found && type->IsInstance(*c)) found = c.get();
            if (!found)
                return Fail(scope.file, ObjectPath(*target), "no such component to override",
                            typeName),
                       nullptr;
            // The fields are read by the found component's own class when that is registered, else
            // by the class the override names. The outer scope is queued, so references in an
            // override resolve against the file that holds the placement.
            reads_.push_back({found, registry_.ClassOf(*found) ? registry_.ClassOf(*found) : type,
                              &ov["fields"], &scope, scope.file});
        }
    }
    // Comes after BuildEntry has applied the template's "active", so the placement's value
    // replaces it.
    if (e.contains("active")) root->SetActive(e["active"].get<bool>());
    return root;
}

// Works through the queue in order and stops at the first failure. A resolver is made per entry,
// because entries of one load can belong to different files.
bool Builder::ReadFields() {
    for (const PendingRead& r : reads_) {
        ScopeResolver resolver(*r.scope);
        FieldContext ctx;
        ctx.registry = &registry_;
        ctx.objects = &resolver;
        ctx.assets = assets_;
        ctx.templates = templates_;
        if (!r.type->ReadFields(*r.component, *r.fields, ctx)) {
            // The steps lead from the "fields" object down to the value that failed, so the line
            // in the message is that of the value and not of the component.
            AtNode(*r.fields, *r.scope, ctx.errorSteps());
            const std::string where = r.file + LineSuffix(r.file);
            const std::string objectPath = ObjectPath(r.component->object());
            const std::string component = registry_.NameOf(typeid(*r.component));
            // An empty path means the error belongs to no single field, so the message leaves the
            // field out.
            if (ctx.errorPath().empty())
                error = fmt::format("{}: object \"{}\", component \"{}\": {}", where, objectPath,
                                    component, ctx.errorMessage());
            else
                error = fmt::format("{}: object \"{}\", component \"{}\", field \"{}\": {}", where,
                                    objectPath, component, ctx.errorPath(), ctx.errorMessage());
            return false;
        }
    }
    return true;
}

// Runs in two passes over made_, the objects first, so a component's own check runs after the
// world bounds have held for the whole load.
bool Builder::CheckBuilt() {
    for (const Made& m : made_) {
        if (m.component) continue;
        // Every object's world matrix stays finite and within the world's
        // bounds, however its ancestors scale and move it: physics, navigation
        // and drawing take positions and sizes from it.
        const Mat4 world = m.object->transform().localToWorld();
        // Twelve numbers are tested: columns 0 to 2 carry the axes with their scale, column 3 the
        // position. The fourth row is left out, as it holds neither.
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 3; ++row) {
                const float v = world[col][row];
                // NaN and infinity are caught by isfinite. Scales multiply down the tree, so 1000
                // under 1000 gives 1000000: values that look harmless in their own entries can
                // still be too large in the world.
                if (std::isfinite(v) && std::fabs(v) <= kMaxWorldCoordinate) continue;
                AtNode(*m.node, *m.scope);
                return Fail(m.scope->file, ObjectPath(*m.object),
                            fmt::format("its position or scale in the world ({}) is beyond {} "
                                        "(see position and scale, its own and its parents')",
                                        v, kMaxWorldCoordinate));
            }
        }
    }
    for (const Made& m : made_) {
        if (!m.component) continue;
        FieldContext ctx;
        ctx.registry = &registry_;
        // The context carries the registry but no resolvers; references were already resolved by
        // ReadFields.
        if (m.type->CheckObject(*m.component, ctx)) continue;
        AtNode(*m.node, *m.scope);
        const std::string component = registry_.NameOf(typeid(*m.component));
        if (ctx.errorPath().empty())
            return Fail(m.scope->file, ObjectPath(*m.object), ctx.errorMessage(), component);
        error = fmt::format("{}{}: object \"{}\", component \"{}\", field \"{}\": {}",
                            m.scope->file, LineSuffix(m.scope->file), ObjectPath(*m.object),
                            component, ctx.errorPath(), ctx.errorMessage());
        return false;
    }
    return true;
}

} // namespace

LoadResult SceneLoader::LoadFile(Scene& scene, const std::filesystem::path& file) const {
    Json doc;
    std::string text;
    // The text is kept beside the parsed document so that messages can give lines. Both are locals
    // here, and outlive the builder that points into them.
    if (auto r = ReadJsonFile(file, doc, text); !r) return r;
    return Load(scene, doc, file.string(), &text);
}

LoadResult SceneLoader::Load(Scene& scene, const Json& document, const std::string& file,
                             const std::string* text) const {
    // The document's shape is checked before the load begins, so a file refused here has created
    // no object.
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

    Builder b(scene, nullptr, registry_, assets_, templates_);
    Scope& scope = b.NewScope();
    scope.file = file;
    scope.document = &document;
    scope.text = text;
    scene.BeginLoad();
    // The lambda lets an exception of the JSON library end in the same cleanup as an ordinary
    // failure, with EndLoad still reached.
    const bool ok = b.Guarded(file, [&] {
        const Json& objects = document["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            SceneObject* o = b.BuildEntry(objects[i], nullptr, scope, 0, i);
            if (!o) return false;
            // The roots are complete by the time ReadFields resolves paths, so the first object in
            // a file can refer to the last.
            scope.roots.push_back(o);
        }
        return b.ReadFields() && b.CheckBuilt();
    });
    // Undo must come before EndLoad: the objects of a failed load are removed while the scene is
    // still loading, before they could wake.
    if (!ok) b.Undo();
    scene.EndLoad();
    return ok ? LoadResult::Ok() : LoadResult::Fail(b.error);
}

// Goes through the same placement path as a file, so cycle detection, the copy's own scope and the
// checks apply here too. `out` is set to null first and receives the root on success alone.
LoadResult SceneLoader::Instantiate(Scene& scene, const Template& source, Transform* parent,
                                    SceneObject** out) const {
    if (out) *out = nullptr;
    // Placed like a template in a file, from an outer scope that names nothing else.
    Json placement = {{"template", source.name()}};
    // Answers the template's own name with the very object passed in, whatever the library holds
    // under that name, and passes other names on for templates nested inside it.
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
    Builder placed(scene, parent, registry_, assets_, &lookup);
    Scope& outer = placed.NewScope();
    // This scope has no document or text, so a message about the placement itself carries no line.
    // Errors inside the template use the inner scope, which can have both.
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
    if (out) *out = root;
    return LoadResult::Ok();
}

// Tries a template out by building it in a scratch scene and removing it again, returning the
// message a real copy would give.
LoadResult SceneLoader::Check(Scene& scratch, const Template& source) const {
    scratch.BeginLoad(); // nothing built here wakes
    SceneObject* root = nullptr;
    // This call has its own BeginLoad and EndLoad, nested in the pair here, so the copy can be
    // destroyed before the outer load ends. After a failure root is null, because Undo has already
    // cleared the scene of it.
    LoadResult r = Instantiate(scratch, source, nullptr, &root);
    if (root) scratch.DestroyImmediate(*root);
    scratch.EndLoad();
    return r;
}

} // namespace platform
