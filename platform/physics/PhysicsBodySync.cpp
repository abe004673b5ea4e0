// PhysicsBodySync.cpp: the step's first and third phases: transforms, body
// settings and changed colliders to Box2D before the solver, dynamic bodies'
// poses back to their transforms after it.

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

void PhysicsWorld::ApplySettings(Rigidbody& body) {
    b2Body* b = body.body_;
    bool massChanged = false;
    if (body.isKinematic != body.appliedKinematic_) {
        body.appliedKinematic_ = body.isKinematic;
        b->SetType(body.isKinematic ? b2_kinematicBody : b2_dynamicBody);
        if (body.isKinematic) {
            b->SetLinearVelocity(b2Vec2(0.f, 0.f));
            b->SetAngularVelocity(0.f);
        }
        b->SetAwake(true);
        massChanged = true;
    }
    if (body.linearDamping != body.appliedLinearDamping_) {
        body.appliedLinearDamping_ = body.linearDamping;
        b->SetLinearDamping(body.linearDamping);
    }
    if (body.angularDamping != body.appliedAngularDamping_) {
        body.appliedAngularDamping_ = body.angularDamping;
        b->SetAngularDamping(body.angularDamping);
    }
    if (body.freezeRotation != body.appliedFreezeRotation_) {
        body.appliedFreezeRotation_ = body.freezeRotation;
        b->SetFixedRotation(body.freezeRotation);
        massChanged = true;
    }
    if (body.mass != body.appliedMass_) {
        body.appliedMass_ = body.mass;
        massChanged = true;
    }
    if (massChanged) UpdateMass(body);
}

void PhysicsWorld::SyncBody(Rigidbody& body, float step) {
    ApplySettings(body);
    b2Body* b = body.body_;
    const GroundPose now = ground::PoseOf(body.transform().localToWorld());
    body.frame_ = now;
    body.moving_ = false;
    if (body.isKinematic) {
        body.velocity_ = Vec3(0.f);
        body.angularVelocity_ = 0.f;
        b->SetLinearVelocity(b2Vec2(0.f, 0.f));
        b->SetAngularVelocity(0.f);
        if (now == body.seen_) return;
        body.seen_ = now;
        const b2Vec2 delta = b2Vec2(now.x, now.y) - b->GetPosition();
        const float turn = WrapAngle(now.angle - b->GetAngle());
        const float jump = settings_.kinematicJumpDistance;
        if (delta.LengthSquared() > jump * jump) {
            b->SetTransform(b2Vec2(now.x, now.y), now.angle);
            return;
        }
        // Sweep there during the step, so dynamic bodies on the way are pushed.
        b->SetLinearVelocity((1.f / step) * delta);
        b->SetAngularVelocity(turn / step);
        body.target_ = {now.x, now.y, b->GetAngle() + turn};
        body.moving_ = true;
        return;
    }
    if (!(now == body.seen_)) {
        // Moved by hand since the last step: the body jumps there.
        b->SetTransform(b2Vec2(now.x, now.y), now.angle);
        b->SetAwake(true);
        body.seen_ = now;
    }
    body.target_ = {b->GetPosition().x, b->GetPosition().y, b->GetAngle()}; // pose before the step
}

// Built, and its pose, fields, layer and trigger flag are what its outline was
// last worked out from: syncing it would find nothing to change. (A collider on
// a body lies at or below the body's object, so the body cannot have moved
// under it without its own pose changing too.)
bool PhysicsWorld::Unchanged(const Collider& c) const {
    const SceneObject& o = c.object();
    return c.fixture_ && c.shapeClass_ != kOtherShape &&
           o.transform().poseVersion() == c.seenPose_ && o.layer() == c.layer_ &&
           c.isTrigger == c.builtTrigger_ && c.center.get() == c.seenCenter_ &&
           ShapeFieldsOf(c, c.shapeClass_) == c.seenFields_;
}

void PhysicsWorld::Remember(Collider& c) {
    c.seenPose_ = c.transform().poseVersion();
    c.seenCenter_ = c.center.get();
    c.seenFields_ = ShapeFieldsOf(c, c.shapeClass_);
}

void PhysicsWorld::SyncCollider(Collider& c) {
    if (!c.fixture_) {
        Reattach(c);
        return;
    }
    // Re-parented, or its body is no longer above it: find its owner again.
    const Transform* parent = c.transform().parent();
    if (parent != c.parent_ || (c.body_ && !c.transform().IsChildOf(c.body_->transform())) ||
        c.isTrigger != c.builtTrigger_) {
        Reattach(c);
        return;
    }
    if (c.object().layer() != c.layer_) {
        c.layer_ = c.object().layer();
        c.fixture_->Refilter();
    }
    const Footprint world = c.ComputeFootprint(c.transform().localToWorld());
    if (c.staticBody_) {
        if (world.Near(c.shape_, kShapeTolerance)) return;
        // A collider that moves once may move again: alone on a body of its
        // own, it moves without touching the other standing shapes.
        if (c.staticBody_ == impl_->ground) LeaveGround(c);
        Footprint local = world;
        local.x = local.y = local.angle = 0.f;
        if (ShapeTypeOf(world.kind) != c.fixture_->GetType()) {
            c.staticBody_->DestroyFixture(c.fixture_);
            c.fixture_ = CreateFixture(*c.staticBody_, local, c);
        } else {
            WriteShape(*c.fixture_->GetShape(), local);
        }
        c.staticBody_->SetTransform(b2Vec2(world.x, world.y), world.angle);
        c.shape_ = world;
        return;
    }
    const Footprint local = ground::ToLocal(world, c.body_->frame_);
    if (local.Near(c.shape_, kShapeTolerance)) return;
    b2Body* b = c.fixture_->GetBody();
    if (ShapeTypeOf(local.kind) != c.fixture_->GetType()) {
        b->DestroyFixture(c.fixture_);
        c.fixture_ = CreateFixture(*b, local, c);
    } else {
        WriteShape(*c.fixture_->GetShape(), local);
        b->SetTransform(b->GetPosition(), b->GetAngle()); // refreshes the broad phase
    }
    c.shape_ = local;
    if (!c.builtTrigger_) UpdateMass(*c.body_);
}

void PhysicsWorld::WriteBack(Rigidbody& body, float step) {
    b2Body* b = body.body_;
    if (body.isKinematic) {
        if (!body.moving_) return;
        // Land exactly where the transform says.
        b->SetTransform(b2Vec2(body.target_.x, body.target_.y), body.target_.angle);
        b->SetLinearVelocity(b2Vec2(0.f, 0.f));
        b->SetAngularVelocity(0.f);
        return;
    }
    const b2Vec2 p = b->GetPosition();
    const float angle = b->GetAngle();
    const bool moved = p.x != body.target_.x || p.y != body.target_.y;
    const bool turned = angle != body.target_.angle;
    const bool rising = body.velocity_.y != 0.f;
    if (!moved && !turned && !rising) return;
    Transform& t = body.transform();
    Vec3 position = t.position();
    position.x = p.x;
    position.z = p.y;
    if (rising) {
        // Damped, then integrated: Box2D's order for x and z.
        body.velocity_.y *= 1.f / (1.f + step * body.linearDamping);
        position.y += body.velocity_.y * step;
    }
    t.SetPosition(position);
    if (turned) {
        const float yaw = ground::YawFromAngle(angle - body.target_.angle);
        t.SetRotation(math::AngleAxis(yaw, math::Up()) * t.rotation());
    }
    body.seen_ = ground::PoseOf(t.localToWorld());
}

} // namespace platform
