#pragma once
// SceneObject: a named node of the scene with a transform, an active flag, a
// layer and components. The scene owns it (through its parent's transform for
// children); everything else holds a Handle<SceneObject>.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace platform {

class Engine;
class Scene;

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Names from the root down, joined by '/'.
    std::string Path() const;

    // Its own flag; active in the scene when its flag and every ancestor's are on.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    Engine& engine() const;

    Handle<SceneObject> handle() { return Handle<SceneObject>(this, life_.block()); }
    detail::LifeBlock* lifeBlock() const { return life_.block(); }
    bool isBeingDestroyed() const { return destroyRequested_; }
    // Every handle taken so far to this object (not to its components or children)
    // reads empty from now on, while it lives on; handles taken afterwards read it
    // again. A pool calls it, and Component::RenewHandle for the components others
    // hold, when it takes an object back, so that whoever held it for its last use
    // cannot reach its next one. Handles among the object's own parts (fields
    // resolved at load) are left alone and keep working.
    void RenewHandle() { life_.Renew(); }

    // --- Components.
    // Adds a component; on an object active in a running scene it wakes at once.
    template <class T, class... Args> T& AddComponent(Args&&... args);

    // The first component that is a T (its class or a base/interface), enabled or not.
    template <class T> T* GetComponent() const;
    // The first component whose class is exactly T.
    template <class T> T* GetComponentExact() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    // This object first, then its descendants in scene order. Inactive objects are
    // skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object first, then its ancestors up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Component;
    friend class Scene;
    friend class Transform;
    SceneObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> c, int order, std::uint8_t callbacks, bool awakeAtLoad);
    // OnObjectChanged of the components that watch it (there are watchers_ of them).
    void NotifyWatchers();

    // The layer, the watcher count, the flags and the front of the transform (its parent and pose
    // version) share the object's first cache line: per-step checks read them.
    detail::LifeToken life_;
    Scene& scene_;
    int layer_ = 0;
    std::uint32_t watchers_ = 0; // components with OnObjectChanged on
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // set when attached to an active parent or root
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    Transform transform_;
    std::string name_;
    std::vector<std::unique_ptr<Component>> components_;
};

// --- Template definitions.

template <class T, class... Args> T& SceneObject::AddComponent(Args&&... args) {
    auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T& ref = *owned;
    Attach(std::move(owned), ComponentTraits<T>::ExecutionOrder(), ComponentTraits<T>::Callbacks(),
           ComponentTraits<T>::AwakeAtLoad());
    return ref;
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> T* SceneObject::GetComponentExact() const {
    for (const auto& c : components_) {
        const Component& component = *c;
        if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
    }
    return nullptr;
}

template <class T> void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : transform_.children_)
        if (T* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (const auto& child : transform_.children_)
        child->template GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o;
         o = o->transform_.parent_ ? &o->transform_.parent_->owner_ : nullptr) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

} // namespace platform
