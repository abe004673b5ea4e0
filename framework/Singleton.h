#pragma once
// Singleton<T>: base of single-instance scene components (T is the derived class).
//
// When the component wakes it destroys, at once, the scene object of every other
// active component of class T (logging each with WarnAboutDuplicate) and becomes
// the instance. So at a scene load the first of several to wake survives (it
// removes the others before they wake), and one added later replaces the earlier.
// The instance is kept per engine (see InstanceRegistry) and reads empty once the
// component or its scene is gone. A derived class that overrides Awake calls
// Singleton<T>::Awake() first.

#include "framework/InstanceRegistry.h"
#include "framework/TypeName.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace Corvane {

template <class T> class Singleton : public platform::Component {
public:
    // The live instance of T in `engine`'s scene, or nullptr.
    static T* Instance(platform::Engine& engine) { return InstanceRegistry::Of(engine).Get<T>(); }

    void Awake() override {
        std::vector<T*> found;
        scene().template FindComponentsExact<T>(found);
        for (T* other : found) {
            if (other == this) continue;
            WarnAboutDuplicate(other->object());
            // Two of them on our own object: remove only the other component.
            if (&other->object() == &object())
                scene().DestroyImmediate(*other);
            else
                scene().DestroyImmediate(other->object());
        }
        InstanceRegistry::Of(engine()).template Set<T>(static_cast<T*>(this));
    }

    void WarnAboutDuplicate(platform::SceneObject& duplicate) {
        engine().log().Error("Found duplicate Singleton in scene hierarchy. Type of: " +
                             ClassName(typeid(T)) + " and GO name: " + duplicate.name() + "!");
    }

protected:
    Singleton() = default;
};

} // namespace Corvane
