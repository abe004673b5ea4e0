/*
 * Passes changes to an object's own state on to whatever depends on it. The active flag and new
 * components go to the scene, which runs the lifecycle, while a layer change goes straight to the
 * watching components.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Assert.h"
#include "platform/core/Scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), transform_(*this), name_(std::move(name)) {}

// Members die in reverse order of declaration: components first, then the transform with the
// children it owns, and the life token last.
SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const {
    return scene_.engine();
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        path = t->object().name() + "/" + path;
    return path;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A destroyed object still stores the flag, but its activation is no longer worked out.
    if (!destroyed_) scene_.RefreshActivation(*this);
}

void SceneObject::SetLayer(int layer) {
    PLATFORM_ASSERT(layer >= 0 && layer < 32, "SceneObject::SetLayer: layers are 0 to 31");
    if (layer_ == layer) return;
    layer_ = layer;
    if (watchers_) NotifyWatchers();
}

void SceneObject::NotifyWatchers() {
    for (const auto& c : components_)
        if (c->watching_) c->OnObjectChanged();
}

void SceneObject::Attach(std::unique_ptr<Component> c, int order, std::uint8_t callbacks,
                         bool awakeAtLoad) {
    PLATFORM_ASSERT(!destroyed_, "SceneObject::AddComponent: the object was destroyed");
    Component& ref = *c;
    // Filled in before OnComponentAdded, so the scene gets a component that knows its owner, order
    // and callbacks.
    ref.object_ = this;
    ref.executionOrder_ = order;
    ref.callbacks_ = callbacks;
    ref.awakeAtLoad_ = awakeAtLoad;
    components_.push_back(std::move(c));
    scene_.OnComponentAdded(*this, ref);
}

} // namespace platform
