/*
 * Keeps a handle to the nearest matching object fresh on a countdown. Awake fetches the physics
 * world that the searches query, Update runs the countdown, and SearchTarget refills the shared
 * hit buffer and replaces the remembered target, so a search without a match leaves it empty.
 */
#include "game/helpers/HelperTargetSearcher.h"

#include "game/character/AttackTarget.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

namespace game::helpers {

namespace {
// Room for a grove in reach, so queries rarely grow the buffer.
constexpr std::size_t kReservedHits = 32;
} // namespace

void HelperTargetSearcher::Awake() {
    physics_ = engine().GetService<platform::PhysicsWorld>();
    hits_.reserve(kReservedHits);
    if (!physics_)
        engine().log().Error("HelperTargetSearcher on '{}': no physics world to search in",
                             object().Path());
}

void HelperTargetSearcher::Update() {
    currentTimer -= engine().time().deltaTime;
    if (currentTimer > 0.f) return;
    SearchTarget();
    // The overshoot is dropped, not carried over: 0.1 s left and a 0.15 s frame give -0.05, then a
    // full 0.4.
    currentTimer = searchCooldown;
}

void HelperTargetSearcher::SearchTarget() {
    closestTarget_.Reset();
    if (!physics_) return;
    const platform::Vec3 at = transform().position();
    physics_->OverlapSphere(at, radius, damageableMask, hits_);
    float best = 0.f;
    for (const auto& hit : hits_) {
        const platform::Collider* collider = hit.get();
        if (!collider) continue;
        platform::SceneObject& candidate = collider->object();
        const AttackTarget* kind = candidate.GetComponent<AttackTarget>();
        if (!kind || kind->AttackType != resourceType) continue;
        const platform::Vec3 d = candidate.transform().position() - at;
        // Squares order like the distances themselves, so no root is needed: 5 m (25) beats 6 m
        // (36).
        const float squared = glm::dot(d, d);
        // Strictly nearer only: on a tie the earlier collider stays.
        if (!closestTarget_ || squared < best) {
            closestTarget_ = candidate.handle();
            best = squared;
        }
    }
}

} // namespace game::helpers
