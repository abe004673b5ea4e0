// PhysicsJoining.cpp: colliders and bodies joining and leaving the world.
//
// A static collider's shape sits on the one shared ground body until it first
// moves; then it gets a static body of its own (LeaveGround). A collider on a
// rigid body is a fixture of that body and is listed among the movers, which
// look for trigger contacts.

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

void PhysicsWorld::Add(Collider& c) {
    PLATFORM_ASSERT(!c.registered_, "PhysicsWorld::Add: the collider is already in the world");
    c.registered_ = true;
    ++c.epoch_;
    if (c.shapeClass_ == kOtherShape) c.shapeClass_ = ShapeClassOf(c);
    c.index_ = static_cast<std::uint32_t>(colliders_.size());
    colliders_.push_back(&c);
    ReserveForColliders(c);
    Attach(c);
    c.WatchObject(true);
    if (c.shapeClass_ == kOtherShape) MarkChanged(c);
}

void PhysicsWorld::ReserveForColliders(const Collider& c) {
    // A collider is marked at most once per step and has one fixture, so the
    // marked lists and the broad-phase answers never hold more than there are
    // colliders. Sized by the list's capacity, they grow as seldom as it does.
    const std::size_t n = colliders_.capacity();
    changed_.reserve(n);
    impl_->changedBatch.reserve(n);
    impl_->candidates.reserve(n);
    impl_->queryCandidates.reserve(n);
    impl_->receivers.reserve(std::max(kMinReceivers, 2 * c.object().components().size()));
}

void PhysicsWorld::MarkChanged(Collider& c) {
    if (c.queued_) return;
    c.queued_ = true;
    changed_.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
    if (!c.registered_) return;
    c.WatchObject(false);
    if (c.queued_) {
        std::erase(changed_, &c);
        c.queued_ = false;
    }
    ForgetContacts(c);
    Detach(c);
    Collider* last = colliders_.back();
    colliders_[c.index_] = last;
    last->index_ = c.index_;
    colliders_.pop_back();
    c.registered_ = false;
}

void PhysicsWorld::Add(Rigidbody& body) {
    PLATFORM_ASSERT(!body.body_, "PhysicsWorld::Add: the rigid body is already in the world");
    const GroundPose pose = ground::PoseOf(body.transform().localToWorld());
    b2BodyDef def;
    def.type = body.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position.Set(pose.x, pose.y);
    def.angle = pose.angle;
    if (!body.isKinematic) {
        def.linearVelocity.Set(body.velocity_.x, body.velocity_.z);
        def.angularVelocity = body.angularVelocity_;
    }
    def.linearDamping = body.linearDamping;
    def.angularDamping = body.angularDamping;
    def.fixedRotation = body.freezeRotation;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.body_ = impl_->world.CreateBody(&def);
    body.appliedKinematic_ = body.isKinematic;
    body.appliedMass_ = body.mass;
    body.appliedLinearDamping_ = body.linearDamping;
    body.appliedAngularDamping_ = body.angularDamping;
    body.appliedFreezeRotation_ = body.freezeRotation;
    body.frame_ = body.seen_ = body.target_ = pose;
    body.moving_ = false;
    body.index_ = static_cast<std::uint32_t>(bodies_.size());
    bodies_.push_back(&body);
    ReattachSubtree(body);
    UpdateMass(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (!body.body_) return;
    b2Body* leaving = body.body_;
    if (leaving->GetType() == b2_dynamicBody) {
        const b2Vec2 v = leaving->GetLinearVelocity();
        body.velocity_.x = v.x;
        body.velocity_.z = v.y;
        body.angularVelocity_ = leaving->GetAngularVelocity();
    }
    body.body_ = nullptr; // from here OwnerOf passes it over
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->body_ == &body) Reattach(*colliders_[i]);
    impl_->world.DestroyBody(leaving);
    Rigidbody* last = bodies_.back();
    bodies_[body.index_] = last;
    last->index_ = body.index_;
    bodies_.pop_back();
}

Rigidbody* PhysicsWorld::OwnerOf(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* body = t->object().GetComponent<Rigidbody>(); body && body->body_) return body;
    return nullptr;
}

void PhysicsWorld::Attach(Collider& c) {
    Rigidbody* owner = OwnerOf(c);
    c.body_ = owner;
    c.parent_ = c.transform().parent();
    c.layer_ = c.object().layer();
    c.builtTrigger_ = c.isTrigger;
    const Footprint world = c.ComputeFootprint(c.transform().localToWorld());
    if (owner) {
        // Placed relative to where the body's transform is now.
        const GroundPose frame = ground::PoseOf(owner->transform().localToWorld());
        c.shape_ = ground::ToLocal(world, frame);
        c.fixture_ = CreateFixture(*owner->body_, c.shape_, c);
        if (!c.isTrigger) UpdateMass(*owner);
        c.moverIndex_ = static_cast<std::uint32_t>(movers_.size());
        movers_.push_back(&c);
        impl_->ReserveContacts(std::max(kMinContacts, kContactsPerMover * movers_.capacity()));
        Remember(c);
        return;
    }
    // A static collider starts on the shared ground body; it gets a body of its
    // own when it first moves (see SyncCollider).
    c.staticBody_ = impl_->ground;
    c.fixture_ = CreateFixture(*c.staticBody_, world, c);
    c.shape_ = world;
    Remember(c);
}

void PhysicsWorld::LeaveGround(Collider& c) {
    impl_->ground->DestroyFixture(c.fixture_);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(c.shape_.x, c.shape_.y);
    def.angle = c.shape_.angle;
    c.staticBody_ = impl_->world.CreateBody(&def);
    Footprint local = c.shape_;
    local.x = local.y = local.angle = 0.f;
    c.fixture_ = CreateFixture(*c.staticBody_, local, c);
}

void PhysicsWorld::Detach(Collider& c) {
    if (!c.fixture_) return;
    if (c.staticBody_ == impl_->ground) {
        impl_->ground->DestroyFixture(c.fixture_);
    } else if (c.staticBody_) {
        impl_->world.DestroyBody(c.staticBody_);
    } else {
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
        if (c.body_ && c.body_->body_ && !c.builtTrigger_) UpdateMass(*c.body_);
    }
    if (c.body_) {
        Collider* last = movers_.back();
        movers_[c.moverIndex_] = last;
        last->moverIndex_ = c.moverIndex_;
        movers_.pop_back();
    }
    c.fixture_ = nullptr;
    c.staticBody_ = nullptr;
    c.body_ = nullptr;
}

void PhysicsWorld::Reattach(Collider& c) {
    Detach(c);
    // One that is about to leave (its object going inactive or away) is not
    // built again; its own OnDisable follows.
    const bool staying = c.enabled() && c.object().activeInHierarchy() && !Leaving(c);
    if (staying) Attach(c);
}

void PhysicsWorld::ReattachSubtree(Rigidbody& body) {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        if (c.body_ != &body && c.transform().IsChildOf(body.transform()) && OwnerOf(c) == &body)
            Reattach(c);
    }
}

void PhysicsWorld::UpdateMass(Rigidbody& body) {
    b2Body* b = body.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Box2D spreads unit density over the solid shapes; scale that to the
    // body's mass, which keeps the centre and the shape of the inertia.
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    const float mass = std::max(body.mass, 1e-4f);
    const bool solid = b->GetFixtureList() && data.mass > 0.f && data.I > 0.f;
    if (solid) {
        data.I *= mass / data.mass;
    } else {
        // Only triggers: a disc of one metre radius.
        data.center.SetZero();
        data.I = 0.5f * mass;
    }
    data.mass = mass;
    b->SetMassData(&data);
}

} // namespace platform
