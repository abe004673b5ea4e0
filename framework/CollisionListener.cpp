/*
 * Forwards each trigger contact as the object behind the other collider, and skips the Invoke when
 * the event has no subscribers.
 */
#include "framework/CollisionListener.h"

#include "platform/physics/Collider.h"

namespace Corvane {

void CollisionListener::OnTriggerEnter(platform::Collider& other) {
    if (TriggerEnterEvent.HasSubscribers()) TriggerEnterEvent.Invoke(other.object());
}

void CollisionListener::OnTriggerExit(platform::Collider& other) {
    if (TriggetExitEvent.HasSubscribers()) TriggetExitEvent.Invoke(other.object());
}

} // namespace Corvane
