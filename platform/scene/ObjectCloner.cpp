/*
 * Copies a live object tree in two passes that share one TreeMap. CopyTree first walks the tree,
 * makes the new objects and components and records which copy belongs to which original.
 * CloneObject then copies the fields with that map complete, so a reference to a part created
 * later in the walk still finds its copy. Both passes run between BeginLoad and EndLoad.
 */
#include "platform/scene/ObjectCloner.h"

#include "platform/core/Scene.h"
#include "platform/scene/ComponentRegistry.h"

#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// A pointer that is not in the maps comes back unchanged, which is how references that leave the
// tree keep their target.
class TreeMap : public CopyContext {
public:
    using CopyContext::CopyContext;
    SceneObject* MapObject(SceneObject* o) const override {
        const auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* MapComponent(Component* c) const override {
        const auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
    std::unordered_map<SceneObject*, SceneObject*> objects;
    std::unordered_map<Component*, Component*> components;
    std::vector<std::pair<const ClassInfo*, std::pair<Component*, Component*>>> copies;
};

SceneObject& CopyTree(const ComponentRegistry& registry, SceneObject& from, Transform* parent,
                      TreeMap& map) {
    SceneObject& to = from.scene().CreateObject(from.name(), parent);
    map.objects.emplace(&from, &to);
    to.SetLayer(from.layer());
    to.transform().SetLocalPosition(from.transform().localPosition());
    to.transform().SetLocalRotation(from.transform().localRotation());
    to.transform().SetLocalScale(from.transform().localScale());
    for (const auto& c : from.components()) {
        // A component being destroyed gets no copy and no map entry, so a reference to it stays on
        // the original.
        if (c->isBeingDestroyed()) continue;
        const ClassInfo* type = registry.ClassOf(*c);
        PLATFORM_ASSERT(type && !type->abstract(),
                        "CloneObject: the tree holds a component of an unregistered class");
        Component& made = type->Create(to);
        made.SetEnabled(c->enabled());
        map.components.emplace(c.get(), &made);
        map.copies.push_back({type, {c.get(), &made}});
    }
    const Transform& t = from.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        SceneObject& child = t.GetChild(i).object();
        if (!child.isBeingDestroyed()) CopyTree(registry, child, &to.transform(), map);
    }
    to.SetActive(from.activeSelf());
    return to;
}

} // namespace

SceneObject& CloneObject(const ComponentRegistry& registry, SceneObject& original,
                         Transform* parent) {
    // A copy placed inside the original would turn up among the children that CopyTree is still
    // walking.
    PLATFORM_ASSERT(!parent || !parent->IsChildOf(original.transform()),
                    "CloneObject: cannot copy an object into its own tree");
    Scene& scene = original.scene();
    scene.BeginLoad(); // every copy exists, with its fields, before any wakes
    TreeMap map(registry);
    SceneObject& root = CopyTree(registry, original, parent, map);
    for (const auto& [type, pair] : map.copies)
        type->CopyFields(*pair.first, *pair.second, map);
    scene.EndLoad();
    return root;
}

} // namespace platform
