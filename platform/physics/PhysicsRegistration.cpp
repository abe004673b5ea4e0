#include "platform/physics/PhysicsRegistration.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Add<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("mass", &Rigidbody::mass)
        .Field("linearDamping", &Rigidbody::linearDamping)
        .Field("angularDamping", &Rigidbody::angularDamping)
        .Field("freezeRotation", &Rigidbody::freezeRotation);
    registry.AddAbstract<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center);
    registry.Add<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("radius", &SphereCollider::radius);
    registry.Add<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
    registry.Add<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

} // namespace platform
