#pragma once
// LoadBuilder: one load of SceneLoader. It creates the objects and components of
// a file and of the templates it places (LoadBuilder.cpp, LoadBuilderPlace.cpp),
// then reads every field and runs the checks (LoadBuilderChecks.cpp), keeping
// what it needs to undo all of it. Used by SceneLoader only.

#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/scene/FieldContext.h"
#include "platform/scene/JsonLocator.h"
#include "platform/scene/LoadScope.h"

#include <fmt/format.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ClassInfo;
class Component;
class ComponentRegistry;
class Template;
class Transform;

class LoadBuilder {
public:
    static constexpr int kMaxDepth = 128; // nesting of children and templates

    // Builds under `topParent` (nullptr: at the scene's root).
    LoadBuilder(Scene& scene, Transform* topParent, const ComponentRegistry& registry,
                const AssetSource* assets, const TemplateSource* templates)
        : scene_(scene), topParent_(topParent), registry_(registry), assets_(assets),
          templates_(templates) {}

    // Creates one entry of `scope`'s file under `parent`; nullptr after a failure.
    // `index`: the entry's place in its list, for messages about an entry that
    // has no object yet.
    SceneObject* BuildEntry(const Json& e, Transform* parent, LoadScope& scope, int depth,
                            std::size_t index);
    bool ReadFields();
    // After every field is read: each object's place in the world, then the
    // checks of each component's class (ClassBuilder::Check).
    bool CheckBuilt();
    // Removes every object this load created at the top (and so everything below).
    void Undo() {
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
    LoadScope& NewScope() { return *scopes_.emplace_back(std::make_unique<LoadScope>()); }

    std::string error;

private:
    // An object or component this load made, with the entry that made it.
    struct Made {
        SceneObject* object;
        Component* component; // nullptr for the object itself
        const ClassInfo* type;
        const Json* node;
        const LoadScope* scope;
    };

    struct PendingRead {
        Component* component;
        const ClassInfo* type;
        const Json* fields;
        LoadScope* scope; // where references resolve
        std::string file; // where the fields were written
    };

    // "FILE[:LINE]: object "PATH"[, component "TYPE"]: WHAT". The line is the
    // one of the value the builder is at (AtNode), when the file's text is known.
    bool Fail(const std::string& file, const std::string& objectPath, std::string_view what,
              std::string_view component = {}) {
        const std::string where = file + LineSuffix(file);
        error = component.empty() ? fmt::format("{}: object \"{}\": {}", where, objectPath, what)
                                  : fmt::format("{}: object \"{}\", component \"{}\": {}", where,
                                                objectPath, component, what);
        return false;
    }
    // The value messages point at: a node of `scope`'s file, and steps below it.
    void AtNode(const Json& node, const LoadScope& scope, std::vector<JsonStep> below = {}) {
        atNode_ = &node;
        atScope_ = &scope;
        atBelow_ = std::move(below);
    }
    std::string LineSuffix(const std::string& file) const {
        if (!atScope_ || !atScope_->text || !atScope_->document || atScope_->file != file)
            return {};
        const auto line = LineOfValue(*atScope_->document, *atScope_->text, atNode_, atBelow_);
        return line ? ":" + std::to_string(*line) : std::string();
    }
    bool CheckKeys(const Json& e, std::initializer_list<std::string_view> allowed,
                   const std::string& file, const std::function<std::string()>& where,
                   std::string_view component = {});
    bool ApplyPose(const Json& e, SceneObject& o, const std::string& file);
    bool ApplyLayerAndId(const Json& e, SceneObject& o, LoadScope& scope, const std::string& file);
    bool AddComponents(const Json& list, SceneObject& o, LoadScope& scope);
    SceneObject* Place(const Json& e, Transform* parent, LoadScope& scope, int depth,
                       std::size_t index);
    // "Parent/<child 2>", or "<object 2>" at the top.
    static std::string EntryWhere(Transform* parent, std::size_t index);

    Scene& scene_;
    Transform* topParent_;
    const ComponentRegistry& registry_;
    const AssetSource* assets_;
    const TemplateSource* templates_;
    std::vector<std::unique_ptr<LoadScope>> scopes_;
    std::vector<PendingRead> reads_;
    std::vector<Made> made_;
    std::vector<Handle<SceneObject>> created_;
    std::vector<const Template*> placing_; // templates being copied, to catch cycles
    const Json* atNode_ = nullptr;         // see AtNode
    const LoadScope* atScope_ = nullptr;
    std::vector<JsonStep> atBelow_;
};

} // namespace platform
