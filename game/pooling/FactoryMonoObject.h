#pragma once
// FactoryMonoObject<T>: makes pool instances by copying a template into the
// scene and handing out its T component, inactive.

#include "game/pooling/IFactory.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/TemplateRef.h"

namespace game {

template <class T> class FactoryMonoObject : public IFactory<T> {
public:
    // With `needNewParent` the instances go under a new empty object made under
    // `parent` and named after the template, so each pool has a container of
    // its own; otherwise they go straight under `parent`.
    FactoryMonoObject(platform::SceneFiles& files, platform::Transform& parent,
                      platform::TemplateRef prefab, bool needNewParent)
        : files_(files), prefab_(prefab) {
        if (needNewParent) {
            platform::SceneObject& container =
                parent.object().scene().CreateObject(prefab.name(), &parent);
            parent_ = container.handle();
        } else {
            parent_ = parent.object().handle();
        }
    }

    // The T of a new copy, its object deactivated; nullptr (logged) when the
    // copy failed or the template has no T. A copy without a T is removed again
    // (at the end of the frame), and the factory makes no further copies of
    // that template: the error is logged once and nothing is left behind.
    T* CreatePoolObject() override {
        platform::SceneObject* parent = parent_.get();
        if (!parent || lacksComponent_) return nullptr;
        platform::SceneObject* copy =
            files_.Instantiate(parent->scene(), prefab_, &parent->transform());
        if (!copy) return nullptr;
        T* component = copy->GetComponent<T>();
        copy->SetActive(false);
        if (!component) {
            lacksComponent_ = true;
            copy->engine().log().Error("The requested object is missing from the prefab {} >> {}",
                                       files_.registry().NameOf(typeid(T)), prefab_.name());
            copy->scene().Destroy(*copy);
        }
        return component;
    }

    // Where the instances go.
    platform::SceneObject* container() const { return parent_.get(); }

private:
    platform::SceneFiles& files_;
    platform::TemplateRef prefab_;
    platform::Handle<platform::SceneObject> parent_;
    bool lacksComponent_ = false; // the template was copied once and has no T
};

} // namespace game
