#pragma once
// Makes the physics components known to scene files.

namespace platform {

class ComponentRegistry;

// Rigidbody, the Collider base (found by name, never created) and the sphere,
// box and capsule colliders, with their designer fields.
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace platform
