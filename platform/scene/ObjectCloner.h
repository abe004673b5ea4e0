#pragma once
// Copies a live object tree: every object (name, active flag, layer, local
// pose) and every registered component with its registered fields. References
// into the copied tree point at the copies; references outside it stay.
// Run-time state that is not a registered field starts fresh, as in a new
// component. The copy wakes at once unless the scene is loading.

namespace platform {

class ComponentRegistry;
class SceneObject;
class Transform;

// `parent` nullptr: the copy becomes a root; it cannot lie inside `original`
// (asserted). Every component of the tree must
// be of a registered, creatable class (asserted).
SceneObject& CloneObject(const ComponentRegistry& registry, SceneObject& original,
                         Transform* parent);

} // namespace platform
