// PhysicsWorld.cpp: Box2D behind the engine's physics step.
//
// Index of this file
//   [SECTION] Box2D helpers: shapes from footprints, the layer filter, queries
//   [SECTION] Set-up, layers, queries
//   [SECTION] Joining and leaving the world
//   [SECTION] The step
//   [SECTION] Trigger contacts
//
// Trigger contacts are not taken from Box2D's contact listener: Box2D makes
// contacts only when one body is dynamic, but here a kinematic body (or a
// trigger on one) must touch static triggers as well. Box2D's filter therefore
// keeps sensors out of its solver, and after each step every collider on a
// body asks the broad phase for the fixtures near it and tests the exact
// overlap with b2TestOverlap. Static colliders never ask: two of them never
// touch, and a static one touching a body's is found from the body's side.
// The pairs found are kept sorted by the colliders' serials, so comparing two
// steps is a merge and the callbacks come in a stable order.

#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// ---------------------------------------------------------------------------
// [SECTION] Box2D helpers

namespace {

// Smallest half extent or radius handed to Box2D (its linear slop): thinner
// shapes make degenerate polygons.
constexpr float kMinExtent = b2_linearSlop;
// Shape changes smaller than this (metres, radians) are not rebuilt; it is
// above the rounding noise of turning world outlines into body-local ones.
constexpr float kShapeTolerance = 5e-4f;

Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Writes `local` into a shape of the same kind, in place (no allocation).
void WriteShape(b2Shape& shape, const Footprint& local) {
    const b2Vec2 centre(local.x, local.y);
    switch (local.kind) {
    case Footprint::Kind::Circle: {
        auto& circle = static_cast<b2CircleShape&>(shape);
        circle.m_p = centre;
        circle.m_radius = std::max(local.radius, kMinExtent);
        break;
    }
    case Footprint::Kind::Box: {
        auto& box = static_cast<b2PolygonShape&>(shape);
        box.SetAsBox(std::max(local.halfX, kMinExtent), std::max(local.halfY, kMinExtent), centre,
                     local.angle);
        break;
    }
    case Footprint::Kind::Stadium: {
        // A thin box rounded by the radius: Box2D's polygons carry a skin radius.
        auto& stadium = static_cast<b2PolygonShape&>(shape);
        stadium.SetAsBox(std::max(local.halfX, kMinExtent), kMinExtent, centre, local.angle);
        stadium.m_radius = std::max(local.radius, kMinExtent);
        break;
    }
    }
}

b2Fixture* CreateFixture(b2Body& body, const Footprint& local, Collider& c) {
    b2FixtureDef def;
    def.isSensor = c.isTrigger;
    def.density = c.isTrigger ? 0.f : 1.f; // mass comes from Rigidbody::mass, spread by area
    def.friction = 0.f;                    // bodies slide along walls
    def.restitution = 0.f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2Shape& shape = local.kind == Footprint::Kind::Circle ? static_cast<b2Shape&>(circle)
                                                           : static_cast<b2Shape&>(polygon);
    WriteShape(shape, local);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

b2Shape::Type ShapeTypeOf(Footprint::Kind kind) {
    return kind == Footprint::Kind::Circle ? b2Shape::e_circle : b2Shape::e_polygon;
}

float WrapAngle(float a) {
    constexpr float pi = std::numbers::pi_v<float>;
    while (a > pi)
        a -= 2.f * pi;
    while (a < -pi)
        a += 2.f * pi;
    return a;
}

// The layer matrix for Box2D's solid contacts. Sensors never enter Box2D's
// contact list: trigger contacts are found by the world itself.
class LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const LayerMatrix& matrix) : matrix_(matrix) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return matrix_.Collide(ColliderOf(a)->object().layer(), ColliderOf(b)->object().layer());
    }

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

// The collider classes whose shape fields a step can compare with the last
// ones. Any other class has its outline worked out at every step.
enum ShapeClass : std::uint8_t { kOtherShape, kSphereShape, kBoxShape, kCapsuleShape };

std::uint8_t ShapeClassOf(const Collider& c) {
    if (dynamic_cast<const SphereCollider*>(&c)) return kSphereShape;
    if (dynamic_cast<const BoxCollider*>(&c)) return kBoxShape;
    if (dynamic_cast<const CapsuleCollider*>(&c)) return kCapsuleShape;
    return kOtherShape;
}

// The fields of its class that shape the outline, besides the pose and center.
Vec4 ShapeFieldsOf(const Collider& c, std::uint8_t shapeClass) {
    switch (shapeClass) {
    case kSphereShape:
        return Vec4(static_cast<const SphereCollider&>(c).radius.get(), 0.f, 0.f, 0.f);
    case kBoxShape:
        return Vec4(static_cast<const BoxCollider&>(c).size.get(), 0.f);
    case kCapsuleShape: {
        const auto& capsule = static_cast<const CapsuleCollider&>(c);
        return Vec4(capsule.radius.get(), capsule.height.get(),
                    static_cast<float>(capsule.direction.get()), 0.f);
    }
    default:
        return Vec4(0.f);
    }
}

// Leaving the world: its destruction was asked for, on it or up its chain.
bool Leaving(const Collider& c) {
    if (c.isBeingDestroyed()) return true;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (t->object().isBeingDestroyed()) return true;
    return false;
}

} // namespace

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
    LayerFilter filter;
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

namespace {
// Contacts room: at least this many, and this many for each collider on a
// body (a walker in a crowded spot touches a few zones and reaches at once).
constexpr std::size_t kMinContacts = 64;
constexpr std::size_t kContactsPerMover = 4;
// Components of one object heard at once; an object with more grows the list
// the first time.
constexpr std::size_t kMinReceivers = 16;
} // namespace

// ---------------------------------------------------------------------------
// [SECTION] Set-up, layers, queries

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

std::size_t PhysicsWorld::triggerContactCount() const {
    return impl_->touching.size();
}

float PhysicsWorld::lastSolverMilliseconds() const {
    return impl_->world.GetProfile().step;
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                 std::vector<Handle<Collider>>& out) const {
    PLATFORM_ASSERT(radius >= 0.f, "PhysicsWorld::OverlapSphere: the radius is negative");
    out.clear();
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.z);
    circle.m_radius = radius;
    b2AABB box;
    box.lowerBound = circle.m_p - b2Vec2(radius, radius);
    box.upperBound = circle.m_p + b2Vec2(radius, radius);

    auto& candidates = impl_->queryCandidates;
    candidates.clear();
    FixtureCollector collect(candidates);
    impl_->world.QueryAABB(&collect, box);
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f : candidates) {
        Collider* c = ColliderOf(f);
        if (!((mask >> c->object().layer()) & 1u)) continue;
        if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            continue;
        out.push_back(c->handleAs<Collider>());
    }
    std::sort(out.begin(), out.end(), [](const Handle<Collider>& a, const Handle<Collider>& b) {
        return a->serial_ < b->serial_;
    });
}

// ---------------------------------------------------------------------------
// [SECTION] Joining and leaving the world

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

// ---------------------------------------------------------------------------
// [SECTION] The step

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

// ---------------------------------------------------------------------------
// [SECTION] Trigger contacts

void PhysicsWorld::FindTriggerContacts() {
    auto& found = impl_->found;
    auto& candidates = impl_->candidates;
    found.clear();
    FixtureCollector collect(candidates);
    for (Collider* m : movers_) {
        const b2Body* mb = m->fixture_->GetBody();
        candidates.clear();
        impl_->world.QueryAABB(&collect, m->fixture_->GetAABB(0));
        for (b2Fixture* f : candidates) {
            Collider* o = ColliderOf(f);
            if (o == m || f->GetBody() == mb) continue;           // itself, or the same body
            if (!m->builtTrigger_ && !o->builtTrigger_) continue; // neither is a trigger
            // Both on bodies: each finds the other; the lower serial reports.
            if (o->body_ && o->serial_ < m->serial_) continue;
            if (!layers_.Collide(m->object().layer(), o->object().layer())) continue;
            // The exact test from the trigger's side (of two triggers, the one
            // with the lower serial), whichever of the two looked.
            const bool fromM = m->builtTrigger_ && (!o->builtTrigger_ || m->serial_ < o->serial_);
            const Collider& a = fromM ? *m : *o;
            const Collider& b = fromM ? *o : *m;
            if (!b2TestOverlap(a.fixture_->GetShape(), 0, b.fixture_->GetShape(), 0,
                               a.fixture_->GetBody()->GetTransform(),
                               b.fixture_->GetBody()->GetTransform()))
                continue;
            // More contacts than ever before: every list grows now, together,
            // so none grows in a later step for lack of room.
            if (found.size() == found.capacity())
                impl_->ReserveContacts(std::max(kMinContacts, 2 * found.capacity()));
            if (m->serial_ < o->serial_)
                found.push_back({m->serial_, o->serial_, m, o});
            else
                found.push_back({o->serial_, m->serial_, o, m});
        }
    }
    std::sort(found.begin(), found.end());

    // Compare with the last step: both lists are sorted.
    auto& touching = impl_->touching;
    auto event = [](const Impl::Pair& p) {
        return Impl::Event{p.a->handleAs<Collider>(), p.b->handleAs<Collider>(), p.a->epoch_,
                           p.b->epoch_};
    };
    std::size_t i = 0, j = 0;
    while (i < touching.size() || j < found.size()) {
        if (j == found.size() || (i < touching.size() && touching[i] < found[j])) {
            impl_->exits.push_back(event(touching[i++]));
        } else if (i == touching.size() || found[j] < touching[i]) {
            impl_->enters.push_back(event(found[j++]));
        } else {
            ++i;
            ++j;
        }
    }
    triggerChanges_ += impl_->exits.size() + impl_->enters.size();
    touching.swap(found);
}

void PhysicsWorld::ForgetContacts(const Collider& c) {
    std::erase_if(impl_->touching, [&c](const Impl::Pair& p) { return p.a == &c || p.b == &c; });
}

void PhysicsWorld::SendTriggerEvents() {
    // Both colliders must still be in the world as they were when the contact
    // changed; checked again before every callback, since callbacks change things.
    auto valid = [](const Impl::Event& e) {
        const Collider* a = e.a.get();
        const Collider* b = e.b.get();
        return a && b && a->registered_ && b->registered_ && a->epoch_ == e.epochA &&
               b->epoch_ == e.epochB && !Leaving(*a) && !Leaving(*b);
    };
    auto& receivers = impl_->receivers;
    auto deliver = [&](const Impl::Event& e, Collider& self, Collider& other, bool enter) {
        receivers.clear();
        for (const auto& comp : self.object().components())
            receivers.push_back(comp->handle());
        for (const auto& h : receivers) {
            if (!valid(e)) break;
            Component* comp = h.get();
            if (!comp || !comp->isAwake() || !comp->object().activeInHierarchy()) continue;
            if (enter)
                comp->OnTriggerEnter(other);
            else
                comp->OnTriggerExit(other);
        }
        receivers.clear();
    };
    auto send = [&](std::vector<Impl::Event>& events, bool enter) {
        for (const auto& e : events) {
            if (!valid(e)) continue;
            deliver(e, *e.a, *e.b, enter);
            if (!valid(e)) continue;
            deliver(e, *e.b, *e.a, enter);
        }
        events.clear();
    };
    send(impl_->exits, false);
    send(impl_->enters, true);
}

} // namespace platform
