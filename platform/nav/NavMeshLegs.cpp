// Walking in legs. The crowd finds an agent's next corners every frame by
// running along its whole corridor until it has found them: on a long straight
// way (the town's street, door to door) that is every polygon to the far end,
// every frame. So the way is planned once, when the destination is set (a path
// and its corners, kept while it holds), and cut into legs of at most
// kLegLength along it; the crowd walks one leg at a time, with a short
// corridor, and is given the next leg kLegAhead before the end of this one, so
// the walker does not slow down between legs. A way of more than kMaxLegs legs
// is planned again from the last one when that is reached.

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshService.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

namespace platform {

namespace {
constexpr float kLegLength = 12.f; // metres, longest leg
constexpr float kLegAhead = 4.f;   // metres before a leg's end where the next one is taken
constexpr int kMaxPathPolys = 256; // as the service's path scratch

float FlatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
} // namespace

void NavMeshService::PlanLegs(NavAgent& a, unsigned int targetPoly) {
    a.leg_ = 0;
    a.legsCut_ = false;
    a.legs_[0] = a.target_;
    a.legCount_ = 1;
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    const dtPolyRef startPoly = ag->corridor.getFirstPoly();
    if (!startPoly) return;
    const float* start = ag->npos;
    const float* end = &a.target_.x;
    int polys = 0;
    query_->findPath(startPoly, targetPoly, start, end, filter_.get(), polys_.data(), &polys,
                     kMaxPathPolys);
    // A way that does not reach (or a search cut short): the crowd walks it whole.
    if (polys == 0 || polys_[static_cast<std::size_t>(polys - 1)] != targetPoly) return;
    int corners = 0;
    query_->findStraightPath(start, end, polys_.data(), polys, straight_.data(), nullptr, nullptr,
                             &corners, kMaxPathPolys);
    if (corners < 2) return;
    a.legCount_ = 0;
    Vec3 from{straight_[0], straight_[1], straight_[2]};
    for (int i = 1; i < corners; ++i) {
        const Vec3 to{straight_[i * 3], straight_[i * 3 + 1], straight_[i * 3 + 2]};
        const int pieces =
            std::max(1, static_cast<int>(std::ceil(FlatDistance(from, to) / kLegLength)));
        for (int k = 1; k <= pieces; ++k) {
            if (a.legCount_ == NavAgent::kMaxLegs) {
                a.legsCut_ = true;
                return;
            }
            a.legs_[static_cast<std::size_t>(a.legCount_++)] =
                from + (to - from) * (static_cast<float>(k) / static_cast<float>(pieces));
        }
        from = to;
    }
    a.legs_[static_cast<std::size_t>(a.legCount_ - 1)] = a.target_;
}

bool NavMeshService::RequestLeg(NavAgent& a) {
    const Vec3 at = a.legs_[static_cast<std::size_t>(a.leg_)];
    // A leg's end lies on the path, so the box searched for its polygon is small.
    const float extent[3] = {0.5f, settings_.searchHalfExtentY, 0.5f};
    dtPolyRef ref = 0;
    float out[3];
    if (dtStatusFailed(query_->findNearestPoly(&at.x, extent, filter_.get(), &ref, out)) || !ref)
        return false;
    return crowd_->requestMoveTarget(a.crowdIndex_, ref, out);
}

bool NavMeshService::OnLastLeg(const NavAgent& a) {
    return a.leg_ + 1 >= a.legCount_ && !a.legsCut_;
}

void NavMeshService::AdvanceLeg(NavAgent& a) {
    if (OnLastLeg(a) || !a.hasDestination_ || a.arrived_) return;
    if (FlatDistance(a.lastWritten_, a.legs_[static_cast<std::size_t>(a.leg_)]) > kLegAhead) return;
    if (a.leg_ + 1 < a.legCount_) {
        ++a.leg_;
        if (!RequestLeg(a)) RequestTarget(a);
    } else {
        RequestTarget(a); // the end of a cut way: plan the rest
    }
}

float NavMeshService::LegsAfterCurrent(const NavAgent& a) const {
    float d = 0.f;
    for (int i = a.leg_ + 1; i < a.legCount_; ++i)
        d += glm::distance(a.legs_[static_cast<std::size_t>(i - 1)],
                           a.legs_[static_cast<std::size_t>(i)]);
    return d;
}

} // namespace platform
