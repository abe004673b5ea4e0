#pragma once
// The first live component of a class in a scene, in scene order, found
// without collecting every match (so a step's begin or poll allocates nothing).

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace game {

template <class T> T* FirstLiveUnder(const platform::SceneObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    for (const auto& component : object.components())
        if (component->enabled())
            if (auto* t = dynamic_cast<T*>(component.get())) return t;
    const platform::Transform& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i)
        if (T* t = FirstLiveUnder<T>(transform.GetChild(i).object())) return t;
    return nullptr;
}

template <class T> T* FirstLiveComponent(const platform::Scene& scene) {
    for (const auto& root : scene.roots())
        if (T* t = FirstLiveUnder<T>(*root)) return t;
    return nullptr;
}

} // namespace game
