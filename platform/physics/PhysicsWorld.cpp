// PhysicsWorld.cpp: Box2D behind the engine's physics step: set-up, read-outs
// and the step's phases in order (each phase lives in the file named in
// PhysicsWorldImpl.h).

#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace platform {

using namespace physics_detail;

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : impl_(std::make_unique<Impl>(layers_)), settings_(settings) {}

PhysicsWorld::~PhysicsWorld() {
    // The scene leaves before the services; anything still here loses its
    // Box2D parts with the world.
    for (Collider* c : colliders_) {
        c->WatchObject(false);
        c->queued_ = false;
        c->fixture_ = nullptr;
        c->staticBody_ = nullptr;
        c->body_ = nullptr;
        c->registered_ = false;
    }
    for (Rigidbody* b : bodies_)
        b->body_ = nullptr;
}

std::size_t PhysicsWorld::triggerContactCount() const {
    return impl_->touching.size();
}

float PhysicsWorld::lastSolverMilliseconds() const {
    return impl_->world.GetProfile().step;
}

void PhysicsWorld::StepPhysics(Engine&, float step) {
    if (step <= 0.f) return;
    ++steps_;
    // 1. From the transforms to Box2D.
    for (Rigidbody* body : bodies_)
        SyncBody(*body, step);
    // Only the colliders marked since the last step, in the order of the
    // collider list (the order Box2D is handed changes in does not depend on
    // the order they were marked in).
    auto& batch = impl_->changedBatch;
    batch.swap(changed_);
    std::sort(batch.begin(), batch.end(),
              [](const Collider* a, const Collider* b) { return a->index_ < b->index_; });
    lookedAt_ = batch.size();
    for (Collider* c : batch) {
        c->queued_ = false;
        if (Unchanged(*c)) continue;
        SyncCollider(*c);
        Remember(*c);
    }
    // Those it could not build (on their way out) and those of classes whose
    // fields it cannot compare are looked at again at every step.
    for (Collider* c : batch)
        if (!c->fixture_ || c->shapeClass_ == kOtherShape) MarkChanged(*c);
    batch.clear();
    // 2. Box2D's step.
    impl_->world.Step(step, settings_.velocityIterations, settings_.positionIterations);
    // 3. From Box2D to the transforms.
    for (Rigidbody* body : bodies_)
        WriteBack(*body, step);
    // 4, 5. Trigger contacts.
    FindTriggerContacts();
    SendTriggerEvents();
}

} // namespace platform
