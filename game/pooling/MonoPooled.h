#pragma once
// MonoPooled: a pooled scene component that its owner returns explicitly.

#include "game/pooling/IPool.h"
#include "game/pooling/IPooledObject.h"

#include "platform/core/SceneObject.h"

namespace game {

class MonoPooled : public platform::Component, public IPooledObject {
public:
    // A scene node kept for the owner's use.
    platform::Handle<platform::SceneObject> TransformParent;

    void SetParentPool(IPool& parent) override { pool_ = parent.handle(); }
    // Activates the scene object.
    void Initialize() override;
    // Deactivates the scene object, renews its handles and this component's (every
    // handle taken for the last use reads empty) and puts it back into its pool;
    // ignored once the component is being destroyed (late returns during scene
    // teardown).
    void ReturnToPool() override;

    void OnDestroy() override { isDisabled_ = true; }

protected:
    bool isDisabled_ = false;
    platform::Handle<IPool> pool_;
};

} // namespace game
