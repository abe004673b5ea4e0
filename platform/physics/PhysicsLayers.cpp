// PhysicsLayers.cpp: the layer matrix. Box2D's contact filter applies it to
// solid contacts; trigger contacts read it in their own search.

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

using namespace physics_detail;

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (a->IsSensor() || b->IsSensor()) return false;
    return matrix_.Collide(ColliderOf(a)->object().layer(), ColliderOf(b)->object().layer());
}

void PhysicsWorld::SetLayerMatrix(const LayerMatrix& matrix) {
    layers_ = matrix;
    RefilterAll();
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    layers_.Set(a, b, collide);
    RefilterAll();
}

void PhysicsWorld::RefilterAll() {
    for (Collider* c : colliders_)
        if (c->fixture_) c->fixture_->Refilter();
}

} // namespace platform
