#pragma once
// CollisionListener: relays the trigger contacts of its object as events carrying
// the other party's object. The engine reports trigger contacts only (solid
// contacts of the ground-plane physics raise no callbacks), so the collision
// events exist for listeners but are never raised.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"

namespace Corvane {

class CollisionListener : public platform::Component {
public:
    platform::Event<platform::SceneObject&> CollisionEnterEvent;
    platform::Event<platform::SceneObject&> CollisionExitEvent;
    platform::Event<platform::SceneObject&> TriggerEnterEvent;
    platform::Event<platform::SceneObject&> TriggetExitEvent;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};

} // namespace Corvane
