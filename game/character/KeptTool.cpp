/*
 * Records an object tree as two flat lists and replays them to undo what use has changed. Make
 * copies the template and fills the lists, Reset first checks that everything recorded still
 * exists and then writes it back, and Discard destroys the copy and empties the lists. The lists
 * hold handles, so a removed part is found by testing its handle.
 */
#include "game/character/KeptTool.h"

#include "platform/core/Scene.h"
#include "platform/scene/SceneFiles.h"
#include "platform/tween/TweenService.h"

namespace game {

bool KeptTool::Make(platform::SceneFiles& files, platform::Scene& scene,
                    const platform::TemplateRef& source, platform::Transform* parent) {
    // This only forgets an earlier copy; destroying one is Discard's work, which has to come
    // first.
    parts_.clear();
    switches_.clear();
    source_ = source;
    holder_ = parent ? parent->object().handle() : platform::Handle<platform::SceneObject>();
    // Nothing in the copy wakes until EndLoad: its state is still the template's.
    scene.BeginLoad();
    platform::SceneObject* copy = files.Instantiate(scene, source, parent);
    if (copy) Record(*copy, nullptr);
    scene.EndLoad();
    return copy != nullptr;
}

void KeptTool::Record(platform::SceneObject& object, platform::SceneObject* parent) {
    const platform::Transform& t = object.transform();
    // A parent goes in before its children: a root R with children A and B, where A holds A1,
    // gives R, A, A1, B. Reset relies on this to find the root at index 0 and to restore siblings
    // in ascending order.
    parts_.push_back({object.handle(), parent ? parent->handle() : nullptr, t.localPosition(),
                      t.localRotation(), t.localScale(), t.GetSiblingIndex(), object.layer(),
                      object.activeSelf()});
    for (const auto& component : object.components())
        switches_.push_back({platform::MakeHandle(component.get()), component->enabled()});
    for (std::size_t i = 0; i < t.childCount(); ++i)
        Record(t.GetChild(i).object(), &object);
}

bool KeptTool::Reset(platform::TweenService* tweens) {
    if (parts_.empty()) return false;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const Part& part = parts_[i];
        if (!part.object || part.object->isBeingDestroyed() || (i > 0 && !part.parent))
            return false;
    }
    for (const Switch& s : switches_)
        if (!s.component) return false;

    platform::SceneObject& root = *parts_[0].object;
    root.SetActive(false);
    for (const Part& part : parts_) {
        platform::SceneObject& object = *part.object;
        if (tweens) tweens->StopTweens(object);
        platform::Transform& t = object.transform();
        // The root's recorded parent is empty, so its parent comes from holder_; if that object is
        // gone, the root ends up without a parent.
        platform::SceneObject* parent = &object == &root ? holder_.get() : part.parent.get();
        platform::Transform* parentTransform = parent ? &parent->transform() : nullptr;
        if (t.parent() != parentTransform) t.SetParent(parentTransform, false);
        // Siblings come in order, so each one's place is free of those after it.
        if (&object != &root && t.GetSiblingIndex() != part.sibling)
            t.SetSiblingIndex(part.sibling);
        t.SetLocalPosition(part.position);
        t.SetLocalRotation(part.rotation);
        t.SetLocalScale(part.scale);
        object.SetLayer(part.layer);
        if (&object != &root) object.SetActive(part.active);
    }
    for (const Switch& s : switches_)
        s.component->SetEnabled(s.enabled);
    root.SetActive(parts_[0].active);
    return true;
}

void KeptTool::Discard(platform::Scene& scene) {
    // object() reads the part list, so this has to run before the list is cleared.
    if (platform::SceneObject* root = object(); root && !root->isBeingDestroyed())
        scene.Destroy(*root);
    parts_.clear();
    switches_.clear();
    holder_.Reset();
    source_ = platform::TemplateRef();
}

} // namespace game
