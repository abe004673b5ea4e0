// The per-agent work of NavMeshService::Step around the crowd's update: what
// the crowd spends on each agent this frame, and the handling of walkers that
// make no headway.
//
// Cost. The crowd's update costs, per walking agent, its corners (a straight
// path along its corridor), a shortcut test (a ray along the mesh) and the
// avoidance (candidate velocities scored against every neighbour). So:
// - an agent that stands keeps no target in the crowd, which then finds no
//   corners for it and steers nothing; it only stands in the others' way;
// - the shortcut test runs for a walker once every `shortcutEvery` frames, in
//   turn by its priority, so the frames share the work evenly;
// - avoidance runs only with neighbours, with a coarser pattern the more of
//   them there are, so its cost per agent does not grow with the crowd's density,
//   and only near the focus (NavFocus: the player), where it is seen.
// All of it follows the frame count and the agents' fixed order, never the
// wall clock, so a run is the same for the same seed.
//
// Stalls. Two walkers meeting head-on in a gap a little wider than both, or a
// walker pressed into a corner by others, can stand against each other for
// good: the crowd has no remedy of its own. A walker that got less than
// kStallProgress away from where it was for stallReplanSeconds plans its path
// anew (a fresh corridor often leads round); still stuck stallAsideSeconds
// later, it steps aside, unless the walker it meets has the lower priority
// (that one steps aside instead, and this one walks on): to whichever side of
// the line between them has room, or back, for up to asideWalkSeconds, then it
// walks on to its destination. The cycle repeats while it stays stuck.

#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavFocus.h"
#include "platform/nav/NavMeshService.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {
constexpr float kAsideReached = 0.3f; // metres from the aside point that end the step aside
constexpr float kAsideMinimum = 0.4f; // metres; a side with less room than this is not taken
constexpr float kMeetDistance = 1.0f; // metres between the rims of two walkers that meet
constexpr float kNearEnd = 1.5f;      // metres from its end where a walker no longer steps aside

// The avoidance pattern for an agent with `neighbours` (see the settings).
unsigned char AvoidanceSlot(int neighbours) {
    return neighbours <= 1 ? 0 : neighbours == 2 ? 1 : neighbours <= 4 ? 2 : 3;
}

bool Standing(const NavAgent& a) {
    return a.isStopped() || a.speed <= 0.f || a.hasArrived() || !a.hasDestination();
}
} // namespace

void NavMeshService::PrepareAgent(NavAgent& a) {
    const bool held = Standing(a);
    ApplyParameters(a, held);
    // Standing, the crowd forgets the agent's path (but not the destination),
    // and plans it again when the agent walks on.
    if (held && a.crowdTarget_ && !a.stopped_) {
        crowd_->resetMoveTarget(a.crowdIndex_);
        a.crowdTarget_ = false;
        a.asideSeconds_ = 0.f;
    } else if (!held && !a.crowdTarget_) {
        RequestTarget(a);
    }
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    unsigned char flags = ag->params.updateFlags;
    // Obstacle avoidance scores its velocity samples against the agents in
    // range (found by the crowd's last update): with none, the samples only
    // weigh the walls, which the corridor keeps it clear of anyway.
    const auto turn = [this, &a](int every) {
        return (steps_ + a.sequence_) % static_cast<std::uint64_t>(std::max(every, 1)) == 0;
    };
    // Far from the focus an agent neither steers round the others nor looks for
    // shortcuts: its legs already follow the straight way.
    const bool far = FarFromFocus(a);
    if (far)
        flags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    else if (ag->nneis == 1 || (ag->nneis > 1 && turn(settings_.crowdedAvoidanceEvery)))
        flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    else
        flags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    ag->params.obstacleAvoidanceType = AvoidanceSlot(ag->nneis);
    // Far from the focus only the agents it touches nearly matter (to push
    // apart), and fewer walls around it: a smaller neighbourhood to keep.
    ag->params.collisionQueryRange =
        ag->params.radius * (far ? settings_.farNeighbourRange : settings_.neighbourRange);
    if (far)
        flags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_TOPO);
    else
        flags |= DT_CROWD_OPTIMIZE_TOPO;
    if (!far && turn(settings_.shortcutEvery))
        flags |= DT_CROWD_OPTIMIZE_VIS;
    else
        flags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
    ag->params.updateFlags = flags;
    // Standing agents do not coast on what velocity they had.
    if (held) dtVset(ag->vel, 0.f, 0.f, 0.f);
    // The crowd's update leaves out agents in any state but walking, and still
    // files them for the others' neighbour search.
    a.coasting_ = !held && far && Coasts(a);
    if (a.coasting_) ag->state = DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshService::Coasts(const NavAgent& a) const {
    const int every = settings_.coastEvery;
    if (every <= 1 || (steps_ + a.sequence_) % static_cast<std::uint64_t>(every) == 0) return false;
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    // Only on a path it has (a request waits for the crowd), and with company.
    return a.crowdTarget_ && ag->state == DT_CROWDAGENT_STATE_WALKING &&
           ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->nneis >= settings_.coastNeighbours;
}

void NavMeshService::Coast(NavAgent& a, float dt) {
    a.coasting_ = false;
    ++coasted_;
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    // As the crowd moves a walker: on along its velocity, kept on the mesh by its corridor.
    float to[3];
    dtVmad(to, ag->npos, ag->vel, dt);
    ag->corridor.movePosition(to, query_, crowd_->getFilter(ag->params.queryFilterType));
    dtVcopy(ag->npos, ag->corridor.getPos());
}

bool NavMeshService::FarFromFocus(const NavAgent& a) const {
    if (!focus_) return false;
    const Vec3 f = focus_->transform().position();
    const float dx = a.lastWritten_.x - f.x, dz = a.lastWritten_.z - f.z;
    return dx * dx + dz * dz > focus_->avoidanceRange * focus_->avoidanceRange;
}

void NavMeshService::HandleStall(NavAgent& a, float dt) {
    const Vec3 pos = a.lastWritten_;
    const float dx = pos.x - a.stallAnchor_.x, dz = pos.z - a.stallAnchor_.z;
    if (a.appliedSpeed_ <= 0.f || a.arrived_ || !a.hasDestination_ ||
        dx * dx + dz * dz >= NavAgent::kStallProgress * NavAgent::kStallProgress) {
        a.stallAnchor_ = pos;
        a.stalledSeconds_ = a.stallClock_ = 0.f;
        a.stallStage_ = 0;
        if (a.asideSeconds_ > 0.f && (a.appliedSpeed_ <= 0.f || !a.hasDestination_))
            a.asideSeconds_ = 0.f;
    } else {
        a.stalledSeconds_ += dt;
        a.stallClock_ += dt;
        a.longestStall_ = std::max(a.longestStall_, a.stalledSeconds_);
    }
    if (a.asideSeconds_ > 0.f) {
        a.asideSeconds_ -= dt;
        const float ax = pos.x - a.asidePoint_.x, az = pos.z - a.asidePoint_.z;
        if (a.asideSeconds_ <= 0.f || ax * ax + az * az < kAsideReached * kAsideReached) {
            a.asideSeconds_ = 0.f;
            a.stallClock_ = 0.f;
            RequestTarget(a); // on to the destination
        }
        return;
    }
    // Held off just short of its end (the others' push outweighs the last
    // slow steps), it is there.
    if (a.stallStage_ == 0 && a.stallClock_ >= settings_.stallReplanSeconds &&
        std::hypot(a.target_.x - pos.x, a.target_.z - pos.z) <=
            a.stoppingDistance + NavAgent::kSettleDistance) {
        a.arrived_ = true;
        return;
    }
    if (a.stallStage_ == 0 && a.stallClock_ >= settings_.stallReplanSeconds) {
        a.stallStage_ = 1;
        a.stallClock_ = 0.f;
        RequestTarget(a); // a fresh path
    } else if (a.stallStage_ == 1 && a.stallClock_ >= settings_.stallAsideSeconds) {
        a.stallStage_ = 0;
        a.stallClock_ = 0.f;
        StepAside(a);
    }
}

const NavAgent* NavMeshService::Blocker(const NavAgent& a) const {
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    // Neighbours come nearest first.
    for (int i = 0; i < ag->nneis; ++i) {
        const dtCrowdAgent* other = crowd_->getAgent(ag->neis[i].idx);
        const float rims = std::sqrt(ag->neis[i].dist) - ag->params.radius - other->params.radius;
        if (rims > kMeetDistance) break;
        if (const NavAgent* o = bySlot_[static_cast<std::size_t>(ag->neis[i].idx)]) return o;
    }
    return nullptr;
}

void NavMeshService::StepAside(NavAgent& a) {
    const Vec3 pos = a.lastWritten_;
    // Close to its end, whoever stands there is where it wants to be: stepping
    // away gains nothing.
    if (std::hypot(a.target_.x - pos.x, a.target_.z - pos.z) < kNearEnd) return;
    const NavAgent* other = Blocker(a);
    // Fixed priority: between two walkers the later registered gives way; one
    // that stands cannot, so the walker goes round it.
    if (other && !Standing(*other) && other->sequence_ > a.sequence_) return;
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    // The line it meets trouble along: towards the other walker, or else its next corner.
    float fx = 0.f, fz = 0.f;
    if (other) {
        fx = other->lastWritten_.x - pos.x;
        fz = other->lastWritten_.z - pos.z;
    } else if (ag->ncorners > 0) {
        fx = ag->cornerVerts[0] - pos.x;
        fz = ag->cornerVerts[2] - pos.z;
    }
    const float len = std::sqrt(fx * fx + fz * fz);
    if (len < 1e-4f) {
        fx = 1.f, fz = 0.f;
    } else {
        fx /= len, fz /= len;
    }
    const float d = settings_.asideDistance;
    // Right of the line, left of it, straight back: each a little back as well.
    const std::array<std::array<float, 2>, 3> ways{
        {{-fz * d - fx * d * 0.3f, fx * d - fz * d * 0.3f},
         {fz * d - fx * d * 0.3f, -fx * d - fz * d * 0.3f},
         {-fx * d, -fz * d}}};
    const dtPolyRef start = ag->corridor.getFirstPoly();
    const dtQueryFilter* filter = crowd_->getFilter(0);
    float best[3] = {0.f, 0.f, 0.f};
    dtPolyRef bestRef = 0;
    float bestRoom = kAsideMinimum;
    for (const auto& w : ways) {
        const float end[3] = {pos.x + w[0], pos.y, pos.z + w[1]};
        float out[3];
        int visited = 0;
        if (dtStatusFailed(query_->moveAlongSurface(start, &pos.x, end, filter, out, polys_.data(),
                                                    &visited, static_cast<int>(polys_.size()))) ||
            visited == 0)
            continue;
        const float room = std::hypot(out[0] - pos.x, out[2] - pos.z);
        if (room > bestRoom + 1e-3f) {
            bestRoom = room;
            dtVcopy(best, out);
            bestRef = polys_[static_cast<std::size_t>(visited - 1)];
        }
    }
    if (!bestRef || !crowd_->requestMoveTarget(a.crowdIndex_, bestRef, best)) return;
    a.asidePoint_ = {best[0], best[1], best[2]};
    a.asideSeconds_ = settings_.asideWalkSeconds;
}

} // namespace platform
