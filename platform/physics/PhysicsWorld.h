#pragma once
// PhysicsWorld: the engine service that runs Box2D on the ground plane.
//
// One physics step (StepPhysics, after the components' FixedUpdate):
//   1. Kinematic bodies and static colliders are moved from their transforms;
//      dynamic bodies whose transform was moved by hand jump there; changed
//      collider shapes, layers and body settings are applied. Only colliders
//      marked since the last step are looked at (their pose, layer or shape
//      fields were written): one nothing touched costs nothing.
//   2. Box2D steps by the fixed step (no gravity: the ground is flat).
//   3. Dynamic bodies write their pose back to their transforms.
//   4. Trigger contacts are found and compared with the previous step's. Only
//      colliders on bodies look for them (a pair of static colliders never
//      touches), so standing colliders cost nothing here.
//   5. Exit, then enter callbacks are sent, each pair in the colliders' stable
//      order (see Collider::serial).
//
// Trigger contacts. A pair of colliders is in contact while their outlines
// overlap, at least one of them is a trigger, at least one of them belongs to
// a rigid body (dynamic or kinematic), they do not belong to the same body, and
// the layer matrix lets their layers touch. A pair that starts to be in contact
// sends OnTriggerEnter, one that stops sends OnTriggerExit, to every awake
// component of both colliders' objects (while the object is active), each with
// the other collider. Contacts change only in physics steps: a frame without a
// step sends nothing. A collider that leaves the world (deactivated, disabled,
// destroyed) ends its contacts silently: no exit, and back in the world inside
// a trigger it sends a new enter at the next step. One whose destruction is
// pending takes part in no further callbacks.
//
// Callbacks may activate, deactivate, create and destroy anything: contacts are
// collected first and sent afterwards, and each event checks before each call
// that both colliders are still the ones that were in contact.
//
// Queries see the colliders where the last step (or their joining the world)
// put them.

#include "platform/core/EngineService.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/LayerMatrix.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Collider;
class Component;
class Rigidbody;

struct PhysicsSettings {
    int velocityIterations = 8; // Box2D solver passes per step
    int positionIterations = 3;
    // A kinematic body moved farther than this in one step (metres) jumps there;
    // a shorter move sweeps, pushing the dynamic bodies on the way.
    float kinematicJumpDistance = 1.f;
};

class PhysicsWorld final : public EngineService {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Layers. Changes apply to solid contacts at once and to trigger
    // contacts at the next step.
    const LayerMatrix& layerMatrix() const { return layers_; }
    void SetLayerMatrix(const LayerMatrix& matrix);
    void SetLayerCollision(int a, int b, bool collide);

    // --- Queries.
    // Every collider in the world, trigger or solid, on a layer of `mask`, whose
    // outline overlaps the circle of `radius` around `center` (x, z) on the
    // ground. `out` is cleared and filled in the stable order (Collider::serial);
    // it keeps its capacity, so a warm buffer makes a query allocation-free.
    void OverlapSphere(Vec3 center, float radius, LayerMask mask,
                       std::vector<Handle<Collider>>& out) const;

    // --- Read-outs.
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t triggerContactCount() const;
    // Trigger contacts begun plus those ended, over all steps so far.
    std::uint64_t triggerChangeCount() const { return triggerChanges_; }
    std::uint64_t stepCount() const { return steps_; }
    // How many colliders the last step looked at (marked ones; see step 1).
    std::size_t collidersLookedAt() const { return lookedAt_; }
    // Box2D's own time for its last step (b2Profile), milliseconds.
    float lastSolverMilliseconds() const;

    // --- Engine slot.
    void StepPhysics(Engine& engine, float step) override;

private:
    friend class Collider;
    friend class Rigidbody;

    // --- Called by the components (Awake, OnEnable, OnDisable).
    std::uint64_t NextSerial() { return nextSerial_++; }
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // The collider's pose, layer or shape fields may have changed: it is looked
    // at in the next step.
    void MarkChanged(Collider& collider);
    // Sizes the step's buffers bounded by the number of colliders.
    void ReserveForColliders(const Collider& collider);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    LayerMatrix layers_;
    PhysicsSettings settings_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> movers_;  // the colliders in the world that belong to a body
    std::vector<Collider*> changed_; // marked for the next step (Collider::queued_)
    std::uint64_t nextSerial_ = 1;
    std::uint64_t steps_ = 0;
    std::uint64_t triggerChanges_ = 0;
    std::size_t lookedAt_ = 0;

    // Joining and leaving (PhysicsJoining.cpp), the step's syncing
    // (PhysicsBodySync.cpp) and layers (PhysicsLayers.cpp); PhysicsWorldImpl.h
    // lists the files.
    void Attach(Collider& c);
    void Detach(Collider& c);
    void LeaveGround(Collider& c);
    Rigidbody* OwnerOf(const Collider& c) const;
    void Reattach(Collider& c);
    void ReattachSubtree(Rigidbody& body);
    void UpdateMass(Rigidbody& body);
    void SyncBody(Rigidbody& body, float step);
    bool Unchanged(const Collider& c) const;
    void Remember(Collider& c);
    void SyncCollider(Collider& c);
    void ApplySettings(Rigidbody& body);
    void WriteBack(Rigidbody& body, float step);
    void RefilterAll();
    // Trigger contacts (PhysicsTriggerContacts.cpp).
    void FindTriggerContacts();
    void SendTriggerEvents();
    void ForgetContacts(const Collider& c);
};

} // namespace platform
