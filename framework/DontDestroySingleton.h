#pragma once
// DontDestroySingleton<T>: a single instance where the first one wins. When one
// wakes while an instance is set, its own object is switched off at once (no
// callback of it runs again) and removed at the end of the frame; a component
// cannot remove itself during its own wake-up. Otherwise it becomes the
// instance and moves its object to the scene root.
//
// Surviving a scene load needs the engine to keep objects across loads, which it
// does not offer: the instance goes with its scene (and then reads empty).

#include "framework/InstanceRegistry.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace Corvane {

template <class T> class DontDestroySingleton : public platform::Component {
public:
    static T* Instance(platform::Engine& engine) { return InstanceRegistry::Of(engine).Get<T>(); }

    void Awake() override {
        InstanceRegistry& registry = InstanceRegistry::Of(engine());
        if (T* existing = registry.Get<T>(); existing && existing != this) {
            object().SetActive(false);
            scene().Destroy(object());
            return;
        }
        registry.Set<T>(static_cast<T*>(this));
        transform().SetParent(nullptr, true);
    }

protected:
    DontDestroySingleton() = default;
};

} // namespace Corvane
