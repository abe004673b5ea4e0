// PhysicsQueries.cpp: questions asked of the world between steps.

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

// Finds the colliders, triggers included, whose ground outline overlaps a circle, by a coarse
// broad-phase search and then an exact test; it reads the fixtures as last synced, so a transform
// moved since then still counts at its old place.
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

    // Scratch list kept apart from the trigger search's `candidates`; cleared here because it
    // holds the previous query's fixtures.
    auto& candidates = impl_->queryCandidates;
    candidates.clear();
    FixtureCollector collect(candidates);
    impl_->world.QueryAABB(&collect, box);
    // The circle is already in world coordinates, while each fixture's shape is relative to its
    // body.
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f : candidates) {
        Collider* c = ColliderOf(f);
        if (!((mask >> c->object().layer()) & 1u)) continue;
        // The square reaches past the circle: at radius 1, a point offset (0.9, 0.9) is inside it
        // but 1.27 away.
        if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            continue;
        out.push_back(c->handleAs<Collider>());
    }
    // Broad-phase order follows its tree, so sorting by serial keeps results repeatable.
    std::sort(out.begin(), out.end(), [](const Handle<Collider>& a, const Handle<Collider>& b) {
        return a->serial_ < b->serial_;
    });
}

} // namespace platform
