// PhysicsShapes.cpp: Box2D shapes from collider footprints, and which
// collider class a shape comes from.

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
#include <numbers>

namespace platform {

namespace physics_detail {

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

} // namespace physics_detail

} // namespace platform
