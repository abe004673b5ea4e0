/*
 * Velocity lives in two places: while a dynamic Box2D body exists, x, z and the turn rate are read
 * from it; otherwise the fields here answer. Setters write the field first and then the body, if
 * it is dynamic. World x and z map to Box2D's x and y, so the height speed stays in velocity_.y.
 * Awake must run before OnEnable and OnDisable, which use world_ without a check.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

namespace platform {

void Rigidbody::Awake() {
    world_ = engine().GetService<PhysicsWorld>();
    PLATFORM_ASSERT(
        world_, "Rigidbody: add a PhysicsWorld service to the engine before any rigid body wakes");
    PLATFORM_ASSERT(object().GetComponent<Rigidbody>() == this,
                    "Rigidbody: an object has at most one rigid body");
}

void Rigidbody::OnEnable() {
    world_->Add(*this);
}

void Rigidbody::OnDisable() {
    world_->Remove(*this);
}

Vec3 Rigidbody::velocity() const {
    if (body_ && body_->GetType() == b2_dynamicBody) {
        const b2Vec2 v = body_->GetLinearVelocity();
        return {v.x, velocity_.y, v.y};
    }
    return velocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    velocity_ = velocity;
    if (body_ && body_->GetType() == b2_dynamicBody)
        body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.z));
}

// The rate is kept in Box2D's radians and sense in both places, so one conversion to yaw degrees
// on return serves both.
float Rigidbody::angularVelocity() const {
    const float w = body_ && body_->GetType() == b2_dynamicBody ? body_->GetAngularVelocity()
                                                                : angularVelocity_;
    return ground::YawFromAngle(w);
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = ground::AngleFromYaw(degreesPerSecond);
    if (body_ && body_->GetType() == b2_dynamicBody) body_->SetAngularVelocity(angularVelocity_);
}

} // namespace platform
