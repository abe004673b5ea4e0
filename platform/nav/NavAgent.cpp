/*
 * Passes an agent's requests to the NavMeshService and answers questions about its path from the
 * state kept there. Awake caches the service, which the later calls use without a check. A
 * negative crowd index means the agent is not placed.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshService.h"

#include <DetourCrowd.h>

#include <limits>

namespace platform {

namespace {
// A destination this close to the one being walked to is the same request:
// callers that set the destination every frame do not restart the path search.
constexpr float kSameDestination = 1e-3f; // metres
} // namespace

void NavAgent::Awake() {
    service_ = engine().GetService<NavMeshService>();
    PLATFORM_ASSERT(service_, "NavAgent needs a NavMeshService: add the service to the engine "
                              "before creating agents");
}

void NavAgent::OnEnable() {
    service_->Register(*this);
}

void NavAgent::OnDisable() {
    service_->Unregister(*this);
    hasDestination_ = false;
    arrived_ = false;
}

bool NavAgent::SetDestination(Vec3 destination) {
    if (crowdIndex_ < 0) return false;
    // A failed search is requested again even for an unchanged destination, so a caller that sets
    // it every frame keeps retrying.
    const int state = service_->PathState(*this);
    if (hasDestination_ && state != DT_CROWDAGENT_TARGET_FAILED &&
        glm::distance(destination, destination_) <= kSameDestination)
        return true;
    // RequestTarget is given only the agent, so the new destination must be stored before the call
    // and put back if it is refused.
    const Vec3 previous = destination_;
    destination_ = destination;
    if (!service_->RequestTarget(*this)) {
        destination_ = previous;
        return false;
    }
    hasDestination_ = true;
    return true;
}

void NavAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    if (crowdIndex_ >= 0) service_->crowd_->resetMoveTarget(crowdIndex_);
}

bool NavAgent::pathPending() const {
    const int s = service_->PathState(*this);
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavAgent::hasPath() const {
    return hasDestination_ && service_->PathState(*this) == DT_CROWDAGENT_TARGET_VALID;
}

float NavAgent::remainingDistance() const {
    if (!hasDestination_ || crowdIndex_ < 0) return 0.f;
    // Infinity keeps a caller that compares this with a stopping distance from taking a pending
    // search for arrival.
    if (pathPending()) return std::numeric_limits<float>::infinity();
    if (!hasPath()) return 0.f;
    return service_->RemainingExact(*this);
}

bool NavAgent::Warp(Vec3 position) {
    if (!service_->hasMesh()) return false;
    Vec3 onMesh;
    if (!service_->FindNearestPoint(position, onMesh)) return false;
    // The transform moves first because Place is given no position, only the agent.
    transform().SetPosition(onMesh);
    service_->Place(*this);
    return crowdIndex_ >= 0;
}

} // namespace platform
