#pragma once
// HelperTargetSearcher: finds the nearest resource of one kind around a worker
// helper. Every searchCooldown seconds (and whenever SearchTarget is called) it
// asks the physics world for the colliders of damageableMask within `radius`,
// keeps those whose object is an AttackTarget of kind resourceType, and takes
// the nearest by squared distance; on equal distance the collider the query
// listed first wins. The helper reads ClosestTarget while it searches.
//
// The helper puts the searcher to sleep while it waits at its free spot (it
// reads no target there) and wakes it with itself.

#include "framework/ResourceTypes.h"

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/LayerMatrix.h"

#include <vector>

namespace platform {
class Collider;
class PhysicsWorld;
} // namespace platform

namespace game::helpers {

class HelperTargetSearcher : public platform::Component {
public:
    // --- Designer fields.
    platform::LayerMask damageableMask = 0; // layers of the resources looked at
    Corvane::AttackType resourceType = Corvane::AttackType::Wood; // the kind gathered
    float radius = 0.f;                                           // metres

    static constexpr float searchCooldown = 0.4f; // seconds between searches

    // --- Run-time state.
    float currentTimer = 0.f; // seconds to the next search

    // The object found by the last search, or none.
    platform::SceneObject* ClosestTarget() const { return closestTarget_.get(); }
    const platform::Handle<platform::SceneObject>& ClosestTargetHandle() const {
        return closestTarget_;
    }

    // One search now.
    void SearchTarget();

    void Awake() override;
    // Counts down and searches when the time is up.
    void Update() override;

private:
    platform::PhysicsWorld* physics_ = nullptr;
    platform::Handle<platform::SceneObject> closestTarget_;
    std::vector<platform::Handle<platform::Collider>> hits_; // query buffer, reused
};

} // namespace game::helpers
