/*
 * Ties a collider's life cycle to the engine's PhysicsWorld. Awake must come first, since it finds
 * the world that the other callbacks use; later changes are only marked there.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void Collider::Awake() {
    world_ = engine().GetService<PhysicsWorld>();
    PLATFORM_ASSERT(world_,
                    "Collider: add a PhysicsWorld service to the engine before any collider wakes");
    serial_ = world_->NextSerial();
}

void Collider::OnEnable() {
    world_->Add(*this);
}

void Collider::OnDisable() {
    world_->Remove(*this);
}

void Collider::OnObjectChanged() {
    world_->MarkChanged(*this);
}

void Collider::ShapeFieldWritten() {
    // Fields may be assigned before Awake, while world_ is still null.
    if (registered_) world_->MarkChanged(*this);
}

void detail::ShapeFieldWritten(Collider& owner) {
    owner.ShapeFieldWritten();
}

} // namespace platform
