#pragma once
// PhysicsWorldImpl.h: what the physics world's files share behind its public
// header: the Box2D helpers (shapes from footprints, the layer filter, the
// broad-phase collector), the world's Box2D state and the buffers of a step.
// Internal to platform/physics.
//
// The world's files, one concept each:
//   PhysicsWorld.cpp           set-up, read-outs, the step's phases in order
//   PhysicsShapes.cpp          Box2D shapes from footprints, collider classes
//   PhysicsLayers.cpp          the layer matrix and Box2D's contact filter
//   PhysicsQueries.cpp         OverlapSphere
//   PhysicsJoining.cpp         colliders and bodies joining and leaving the
//                              world, the shared ground body
//   PhysicsBodySync.cpp        transforms to Box2D before the solver, back after
//   PhysicsTriggerContacts.cpp finding trigger contacts, sending their callbacks

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/Footprint.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace platform {

class Collider;
class Component;

namespace physics_detail {

// Smallest half extent or radius handed to Box2D (its linear slop): thinner
// shapes make degenerate polygons.
constexpr float kMinExtent = b2_linearSlop;
// Shape changes smaller than this (metres, radians) are not rebuilt; it is
// above the rounding noise of turning world outlines into body-local ones.
constexpr float kShapeTolerance = 5e-4f;
// Contacts room: at least this many, and this many for each collider on a
// body (a walker in a crowded spot touches a few zones and reaches at once).
constexpr std::size_t kMinContacts = 64;
constexpr std::size_t kContactsPerMover = 4;
// Components of one object heard at once; an object with more grows the list
// the first time.
constexpr std::size_t kMinReceivers = 16;

inline Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Writes `local` into a shape of the same kind, in place (no allocation).
void WriteShape(b2Shape& shape, const Footprint& local);
b2Fixture* CreateFixture(b2Body& body, const Footprint& local, Collider& c);
b2Shape::Type ShapeTypeOf(Footprint::Kind kind);
float WrapAngle(float a);

// The collider classes whose shape fields a step can compare with the last
// ones. Any other class has its outline worked out at every step.
enum ShapeClass : std::uint8_t { kOtherShape, kSphereShape, kBoxShape, kCapsuleShape };
std::uint8_t ShapeClassOf(const Collider& c);
// The fields of its class that shape the outline, besides the pose and center.
Vec4 ShapeFieldsOf(const Collider& c, std::uint8_t shapeClass);

// Leaving the world: its destruction was asked for, on it or up its chain.
bool Leaving(const Collider& c);

// The layer matrix for Box2D's solid contacts. Sensors never enter Box2D's
// contact list: trigger contacts are found by the world itself.
class LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const LayerMatrix& matrix) : matrix_(matrix) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const LayerMatrix& matrix_;
};

// Collects the fixtures whose fat boxes overlap a query box.
class FixtureCollector final : public b2QueryCallback {
public:
    explicit FixtureCollector(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

} // namespace physics_detail

struct PhysicsWorld::Impl {
    explicit Impl(const LayerMatrix& layers) : world(b2Vec2(0.f, 0.f)), filter(layers) {
        world.SetContactFilter(&filter);
        b2BodyDef def; // static, at the origin
        ground = world.CreateBody(&def);
    }

    // Two colliders in trigger contact; `a` has the lower serial.
    struct Pair {
        std::uint64_t lo, hi;
        Collider* a;
        Collider* b;
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool operator==(const Pair& o) const { return lo == o.lo && hi == o.hi; }
    };
    // A contact change, sent after the search. The epochs tell whether both
    // colliders are still in the world as they were when it was found.
    struct Event {
        Handle<Collider> a, b;
        std::uint32_t epochA, epochB;
    };

    b2World world;
    physics_detail::LayerFilter filter;
    // The one static body every static collider's shape sits on (in world
    // coordinates) until the collider first moves: Box2D visits each body at
    // every step, so standing colliders share one.
    b2Body* ground = nullptr;
    // The buffers of a step. None of them may grow in a step the world has seen
    // before (see ReserveForColliders and ReserveContacts): they are sized when
    // colliders join, or grown all together at a new most of contacts.
    std::vector<Pair> touching; // this step's contacts, sorted
    std::vector<Pair> found;    // being found, sorted after
    std::vector<Event> exits, enters;
    std::vector<b2Fixture*> candidates;              // trigger search
    mutable std::vector<b2Fixture*> queryCandidates; // OverlapSphere
    std::vector<Handle<Component>> receivers;        // components of one object
    std::vector<Collider*> changedBatch;             // the step's share of changed_

    // Room for `n` contacts in every list that holds them. The exits of a step
    // are at most the last step's contacts, its enters at most this step's, so
    // this bounds all four; the found and touching lists swap at every step,
    // so both need it.
    void ReserveContacts(std::size_t n) {
        touching.reserve(n);
        found.reserve(n);
        exits.reserve(n);
        enters.reserve(n);
    }
};

} // namespace platform
