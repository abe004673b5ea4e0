#pragma once
// Collider: the base of every collider component (sphere, box, capsule).
//
// A collider belongs to the nearest live Rigidbody on its own object or up its
// parent chain; without one it is static. It is in the physics world exactly
// while it is live (enabled, object active in the scene): OnEnable adds it,
// OnDisable takes it out again without any trigger exit.
//
// A trigger collider pushes nothing; it reports enter and exit contacts with the
// colliders it overlaps (see PhysicsWorld.h for the rules). A solid collider
// blocks other solid colliders of bodies; solid contacts have no friction and
// no bounce (engine defaults: there are no physics materials).
//
// Shapes are outlines on the ground plane (Footprint.h); the collider's object
// pose, its lossy scale and `center` place them. Changes to these, to the
// object's layer and to `isTrigger` are picked up at the next physics step:
// the fields that shape the outline are ShapeFields, which tell the collider
// when they are assigned, and the collider watches its object's pose and layer
// (Component::WatchObject), so a step visits only the colliders that changed.
// So are the values of a collider added to an active object and set after
// AddComponent (it joins the world at once); build the object inactive, or
// inside Scene::BeginLoad/EndLoad, to have them from the start.

#include "platform/core/Component.h"
#include "platform/physics/Footprint.h"
#include "platform/physics/ShapeField.h"

#include <cstdint>

class b2Body;
class b2Fixture;

namespace platform {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    // --- Designer fields.
    ShapeField<bool> isTrigger{*this, false};  // reports contacts instead of blocking
    ShapeField<Vec3> center{*this, Vec3(0.f)}; // offset of the shape in the object's local
                                               // space, metres

    // --- Operations.
    // The outline on the ground plane, in world coordinates, for the object's
    // local-to-world matrix.
    virtual Footprint ComputeFootprint(const Mat4& localToWorld) const = 0;

    // The rigid body this collider moves with; nullptr when static (or not live).
    Rigidbody* attachedRigidbody() const { return body_; }
    // In the physics world (live, with its shape built).
    bool isInWorld() const { return fixture_ != nullptr; }
    // Place in the stable order of queries: colliders are numbered as they wake
    // (for a loaded scene that is scene order); the number never changes.
    std::uint64_t serial() const { return serial_; }

    // --- Engine callbacks.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnObjectChanged() override;

protected:
    Collider() = default;

private:
    friend class PhysicsWorld;
    friend void detail::ShapeFieldWritten(Collider& owner);
    void ShapeFieldWritten();

    // What every step reads (PhysicsWorld::Unchanged), kept together at the
    // front: what its outline was last worked out from, so a step passes over a
    // collider for which none of it changed.
    b2Fixture* fixture_ = nullptr; // its shape in Box2D, on body_'s body or staticBody_
    std::uint32_t seenPose_ = 0;   // its transform's poseVersion
    int layer_ = 0;                // the layer Box2D's filter sees
    Vec3 seenCenter_{0.f};         // center
    bool builtTrigger_ = false;    // isTrigger when the fixture was built
    std::uint8_t shapeClass_ = 0;  // which collider class it is, for reading its fields
    Vec4 seenFields_{0.f};         // its class's own shape fields

    PhysicsWorld* world_ = nullptr;
    std::uint64_t serial_ = 0;
    std::uint32_t epoch_ = 0;      // counts registrations; stale contact events drop
    std::uint32_t index_ = 0;      // place in the world's collider list
    std::uint32_t moverIndex_ = 0; // place in the world's list of colliders on bodies
    bool registered_ = false;      // in the world's collider list
    bool queued_ = false;          // in the world's list of colliders to look at next step
    b2Body* staticBody_ = nullptr; // while static: the world's ground body or one of its own
    Rigidbody* body_ = nullptr;    // the body it belongs to; nullptr when static
    Transform* parent_ = nullptr;  // its object's parent when attached (re-parenting check)
    Footprint shape_;              // what the fixture holds (body-local, or world when static)
};

} // namespace platform
