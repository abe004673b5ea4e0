#include "platform/physics/PhysicsRegistration.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFieldCodec.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"

#include <box2d/b2_common.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Box2D works out a body's turning inertia about its centre by subtracting
// mass x distance^2 from the inertia about the body's origin, in floats, and
// stops the program when the result is not positive. A solid shape far from
// its body's origin compared with its own size loses that inertia to rounding:
// this many times its size keeps it well clear (the float's precision is 1e-7).
constexpr float kMaxOffsetPerSize = 256.f;

// The size that gives a shape its inertia in Box2D: a circle's radius, a box's
// larger half side, a stadium's half segment (the world builds it as a thin box
// rounded by its radius), never less than the thinnest shape Box2D is given.
float InertiaSize(const Footprint& f) {
    float size = f.radius;
    if (f.kind == Footprint::Kind::Box) size = std::max(f.halfX, f.halfY);
    if (f.kind == Footprint::Kind::Stadium) size = f.halfX;
    return std::max(size, b2_linearSlop);
}

const Rigidbody* BodyAbove(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (const auto* body = t->object().GetComponent<Rigidbody>()) return body;
    return nullptr;
}

// The outline the world will hand Box2D: within the world's bounds, and, for a
// solid collider of a body, near enough to the body's origin.
bool CheckOutline(const Collider& c, FieldContext& ctx) {
    const Footprint f = c.ComputeFootprint(c.transform().localToWorld());
    for (const float v : {f.x, f.y, f.halfX, f.halfY, f.radius}) {
        if (std::isfinite(v) && std::fabs(v) <= kMaxWorldCoordinate) continue;
        return ctx.Fail(fmt::format("its outline on the ground reaches {} m, beyond {} (see its "
                                    "size, center and the object's scale)",
                                    v, kMaxWorldCoordinate));
    }
    const Rigidbody* body = BodyAbove(c);
    if (c.isTrigger || !body) return true;
    const Footprint local = ground::ToLocal(f, ground::PoseOf(body->transform().localToWorld()));
    const float offset = std::hypot(local.x, local.y);
    const float size = InertiaSize(f);
    if (offset <= kMaxOffsetPerSize * size) return true;
    return ctx.Fail(fmt::format("a solid collider {} m from its rigid body's origin (on \"{}\") "
                                "must be within {} times its size ({} m)",
                                offset, body->object().Path(), kMaxOffsetPerSize, size));
}

} // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Add<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("mass", &Rigidbody::mass, Between(0, 1e9))
        .Field("linearDamping", &Rigidbody::linearDamping, AtLeast(0))
        .Field("angularDamping", &Rigidbody::angularDamping, AtLeast(0))
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Check([](const Rigidbody& b, FieldContext& ctx) {
            if (b.object().GetComponent<Rigidbody>() == &b) return true;
            return ctx.Fail("an object has at most one Rigidbody");
        });
    registry.AddAbstract<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Check(CheckOutline);
    registry.Add<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("radius", &SphereCollider::radius, AtLeast(0));
    registry.Add<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Field("size", &BoxCollider::size, AtLeast(0));
    registry.Add<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius, AtLeast(0))
        .Field("height", &CapsuleCollider::height, AtLeast(0))
        .Field("direction", &CapsuleCollider::direction, Between(0, 2));
}

} // namespace platform
