#pragma once
// Rigidbody: makes its object (and the colliders on it and below it) a body.
//
// Dynamic bodies move by their velocity and by collisions; after every physics
// step the world writes their pose back to the transform: x and z, and the turn
// about the vertical axis (pitch and roll of the transform are kept). A
// kinematic body moves only through its transform: the step moves it there,
// pushing dynamic bodies on the way.
//
// Velocity is a world-space vector. Only x and z take part in contacts; the y
// part is kept on the transform's side: a dynamic body's transform y moves by
// it (with the same damping), nothing collides in height.
//
// Moving the transform of a dynamic body by hand moves the body there at the
// next step (a teleport). The designer fields are read at every step. Box2D
// moves a body at most 2 m per step (100 m/s at the default 0.02 s step).

#include "platform/core/Component.h"
#include "platform/physics/Footprint.h"

class b2Body;

namespace platform {

class PhysicsWorld;

class Rigidbody final : public Component {
public:
    // --- Designer fields.
    bool isKinematic = false;     // moved only through the transform; velocity is ignored
    float mass = 1.f;             // kilograms, spread over the solid colliders
    float linearDamping = 0.f;    // 1/s: each step scales velocity by 1 / (1 + step * damping)
    float angularDamping = 0.05f; // 1/s, the same for the turn rate
    bool freezeRotation = false;  // collisions never turn the body about the vertical axis

    // --- Operations.
    // World-space velocity, metres per second. A kinematic body reads zero after
    // the next step.
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    // Turn rate about +Y, degrees per second (a positive yaw rate turns +Z towards +X).
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // In the physics world (live).
    bool isInWorld() const { return body_ != nullptr; }

    // --- Engine callbacks.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::uint32_t index_ = 0;     // place in the world's body list
    Vec3 velocity_{0.f};          // the velocity while not in Box2D, and always its y
    float angularVelocity_ = 0.f; // radians per second, Box2D's sense, while not in Box2D
    GroundPose frame_;            // the transform's ground pose read at this step
    GroundPose seen_;             // the transform's ground pose after the last step
    GroundPose target_;           // a kinematic body's pose to reach in this step
    bool moving_ = false;         // a kinematic body is sweeping to target_ this step
    // The settings Box2D holds, to notice changes of the designer fields.
    bool appliedKinematic_ = false;
    float appliedMass_ = 0.f;
    float appliedLinearDamping_ = 0.f;
    float appliedAngularDamping_ = 0.f;
    bool appliedFreezeRotation_ = false;
};

} // namespace platform
