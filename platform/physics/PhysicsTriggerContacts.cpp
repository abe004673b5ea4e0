// PhysicsTriggerContacts.cpp: the step's trigger contacts and their callbacks.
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
