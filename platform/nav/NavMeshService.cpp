#include "platform/nav/NavMeshService.h"

#include "platform/nav/NavMeshCache.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

namespace platform {

// Detour can be configured with 64-bit polygon references; polys_.data() could then no longer be
// passed as dtPolyRef*, so the build stops here with a clear message.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "the scratch path buffer holds dtPolyRef");

namespace {
constexpr int kMaxPath = 256;              // polygons of one path query
constexpr float kFacingMinSpeed = 0.05f;   // m/s; slower than this, the agent keeps its facing
constexpr float kMovedFromOutside = 1e-4f; // metres
constexpr float kSameFacing = 0.99999f;    // cosine: a walking direction this close is the same
constexpr float kFacedAngle = 0.01f; // degrees from the walking direction that count as facing it

// Every agent of the scene, switched on or not: the crowd holds them all.
std::size_t SceneAgentCount(const Scene& scene) {
    std::vector<NavAgent*> agents;
    scene.FindComponents(agents, FindMode::IncludeInactive);
    return agents.size();
}

// Detour takes a position as three floats in a row, so this relies on Vec3 storing x, y and z side
// by side. The pointer lives no longer than the vector.
const float* Ptr(const Vec3& v) {
    return &v.x;
}

// The box around a point searched for the nearest mesh polygon, half sizes in metres.
std::array<float, 3> SearchExtent(const NavMeshSettings& s) {
    return {s.searchHalfExtentX, s.searchHalfExtentY, s.searchHalfExtentZ};
}

// The crowd parameters that follow the agent's own settings, walking at `speed`.
void WriteAgentShape(dtCrowdAgentParams& p, const NavAgent& agent, float speed,
                     const NavMeshSettings& s) {
    // The crowd searches its neighbours within a range grown from the radius;
    // one above the crowd's largest would make that search cover the world.
    p.radius = std::min(agent.radius, s.maxAgentRadius);
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = speed;
    p.collisionQueryRange = p.radius * s.neighbourRange;
    p.pathOptimizationRange = p.radius * 30.f;
}
} // namespace

NavMeshService::NavMeshService(const NavMeshSettings& settings)
    : settings_(settings), filter_(std::make_unique<dtQueryFilter>()) {
    // Full size from the start: the queries write through data() and never grow the buffers.
    polys_.resize(kMaxPath);
    straight_.resize(kMaxPath * 3);
}

// Clear writes to the listed agents, so each must still be alive here or have unregistered before.
NavMeshService::~NavMeshService() {
    Clear();
}

void NavMeshService::Clear() {
    for (NavAgent* a : agents_)
        a->crowdIndex_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    capacity_ = 0;
    bySlot_.clear();
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    mesh_.reset();
}

NavMeshGeometry NavMeshService::CollectGeometry(const Scene& scene) {
    NavMeshGeometry geo;
    std::vector<NavSurface*> surfaces;
    scene.FindComponents(surfaces);
    for (const NavSurface* s : surfaces) {
        Vec3 c[4];
        s->WorldCorners(c);
        geo.AddQuad(c);
    }
    std::vector<NavObstacle*> obstacles;
    scene.FindComponents(obstacles);
    for (const NavObstacle* o : obstacles) {
        const NavObstacle::Footprint f = o->WorldFootprint();
        // The cylinder's height is taken from the world range, so the vertical scale is already in
        // it.
        if (o->shape == NavObstacleShape::Box)
            geo.AddPrism(f.corners, f.minY, f.maxY);
        else
            geo.AddCylinder(f.base, f.radius, f.maxY - f.minY);
    }
    return geo;
}

NavMeshBuildStatus NavMeshService::Build(const Scene& scene) {
    return Build(CollectGeometry(scene), SceneAgentCount(scene));
}

NavMeshBuildStatus NavMeshService::Build(const NavMeshGeometry& geometry, std::size_t agents) {
    Clear();
    const NavMeshCache cache(cacheDirectory_);
    NavMeshBuildResult built = cache.Find(geometry, settings_);
    if (!built.ok()) {
        built = BuildNavMesh(geometry, settings_);
        if (!built.ok()) return {false, std::move(built.error), 0};
        (void)cache.Keep(geometry, settings_, built); // without it, the next start builds
    }

    const int capacity = static_cast<int>(std::max(
        {agents, agents_.size(), static_cast<std::size_t>(std::max(settings_.maxAgents, 1))}));
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    if (!query_ || !crowd_ ||
        dtStatusFailed(query_->init(built.mesh.get(), settings_.maxSearchNodes)) ||
        !crowd_->init(capacity, settings_.maxAgentRadius, built.mesh.get())) {
        Clear();
        return {false, "navigation mesh build: could not set up the path queries and the crowd", 0};
    }
    capacity_ = capacity;
    unplaced_ = 0;
    coasted_ = 0;
    bySlot_.assign(static_cast<std::size_t>(capacity), nullptr);
    SetUpAvoidance();
    mesh_ = std::move(built.mesh);
    for (NavAgent* a : agents_)
        Place(*a);
    return {true, {}, built.polygonCount};
}

int NavMeshService::AvoidanceDivisions(int divisions) {
    // The crowd library's adaptive pattern fills only the odd counts fully: with
    // an even one, one candidate per ring is left unwritten on its stack and
    // scored as it is, so walkers among others moved by leftover memory and a
    // seeded run parted from itself. An even count takes the odd one below.
    const int d = std::clamp(divisions, 1, 31);
    return d % 2 == 0 ? d - 1 : d;
}

// Slot 0 for an agent beside one other at most, slots 1 to 3 for more (see the settings).
void NavMeshService::SetUpAvoidance() {
    const auto set = [this](int slot, int divisions, int rings, int depth) {
        dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(slot);
        avoidance.adaptiveDivs = static_cast<unsigned char>(AvoidanceDivisions(divisions));
        avoidance.adaptiveRings = static_cast<unsigned char>(std::clamp(rings, 1, 4));
        avoidance.adaptiveDepth = static_cast<unsigned char>(std::clamp(depth, 1, 8));
        crowd_->setObstacleAvoidanceParams(slot, &avoidance);
    };
    set(0, settings_.avoidanceDivisions, settings_.avoidanceRings, settings_.avoidanceDepth);
    for (int slot = 1; slot <= 3; ++slot) {
        const int* p = settings_.avoidanceByNeighbours[slot - 1];
        set(slot, p[0], p[1], p[2]);
    }
}

void NavMeshService::SceneLoaded(Engine& engine, Scene& scene) {
    const NavMeshGeometry geometry = CollectGeometry(scene);
    // A scene without walkable ground (a menu) has no mesh and needs none.
    if (geometry.empty()) {
        Clear();
        return;
    }
    const NavMeshBuildStatus status = Build(geometry, SceneAgentCount(scene));
    if (!status.ok) engine.log().Error("{} in scene '{}'", status.error, scene.name());
}

// --- Queries.

bool NavMeshService::FindNearestPoint(Vec3 point, Vec3& nearest) const {
    if (!query_) return false;
    const std::array<float, 3> ext = SearchExtent(settings_);
    dtPolyRef ref = 0;
    float out[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // checked. `nearest` is written only on success.
    if (dtStatusFailed(query_->findNearestPoly(Ptr(point), ext.data(), filter_.get(), &ref, out)) ||
        !ref)
        return false;
    nearest = {out[0], out[1], out[2]};
    return true;
}

// Finds a chain of polygons between the snapped ends, then pulls it tight into corners. The list
// is emptied first, so it is empty whenever the result is false.
bool NavMeshService::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!query_) return false;
    const std::array<float, 3> ext = SearchExtent(settings_);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(
            query_->findNearestPoly(Ptr(from), ext.data(), filter_.get(), &startRef, start)) ||
        !startRef)
        return false;
    if (dtStatusFailed(query_->findNearestPoly(Ptr(to), ext.data(), filter_.get(), &endRef, end)) ||
        !endRef)
        return false;
    int npolys = 0;
    // When the goal cannot be reached, or the chain does not fit the buffer, findPath still
    // returns polygons leading towards it. The count therefore decides, and zero means no path.
    query_->findPath(startRef, endRef, start, end, filter_.get(), polys_.data(), &npolys, kMaxPath);
    if (npolys == 0) return false;
    // A partial path ends in the polygon nearest the goal: aim at its closest point.
    if (polys_[npolys - 1] != endRef)
        query_->closestPointOnPoly(polys_[npolys - 1], end, end, nullptr);
    int ncorners = 0;
    query_->findStraightPath(start, end, polys_.data(), npolys, straight_.data(), nullptr, nullptr,
                             &ncorners, kMaxPath);
    for (int i = 0; i < ncorners; ++i)
        corners.push_back({straight_[i * 3], straight_[i * 3 + 1], straight_[i * 3 + 2]});
    return ncorners > 0;
}

// --- Agents.

void NavMeshService::Register(NavAgent& agent) {
    // The priority is fixed at the first registration: a townsperson switched
    // off indoors and on again keeps its place.
    if (agent.sequence_ == 0) agent.sequence_ = nextSequence_++;
    agents_.push_back(&agent);
    if (crowd_) Place(agent);
}

// Leaves the crowd while the index still counts, then the list. An agent that is in neither passes
// through unharmed.
void NavMeshService::Unregister(NavAgent& agent) {
    Unplace(agent);
    auto it = std::find(agents_.begin(), agents_.end(), &agent);
    if (it != agents_.end()) agents_.erase(it);
}

void NavMeshService::Place(NavAgent& agent) {
    Unplace(agent);
    if (!crowd_) return;
    Vec3 pos;
    if (!FindNearestPoint(agent.transform().position(), pos)) {
        ++unplaced_;
        if (!agent.placeFailedLogged_)
            agent.engine().log().Error("NavAgent on '{}': no navigation mesh near {} {} {}",
                                       agent.object().Path(), agent.transform().position().x,
                                       agent.transform().position().y,
                                       agent.transform().position().z);
        agent.placeFailedLogged_ = true;
        return;
    }
    dtCrowdAgentParams p{};
    WriteAgentShape(p, agent, agent.speed, settings_);
    p.separationWeight = 2.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    const int idx = crowd_->addAgent(Ptr(pos), &p);
    if (idx < 0) {
        ++unplaced_;
        agent.engine().log().Error("NavAgent on '{}': the crowd is full ({} agents)",
                                   agent.object().Path(), settings_.maxAgents);
        return;
    }
    agent.crowdIndex_ = idx;
    bySlot_[static_cast<std::size_t>(idx)] = &agent;
    agent.crowdTarget_ = false;
    agent.faced_ = false;
    agent.stallAnchor_ = pos;
    agent.stalledSeconds_ = agent.stallClock_ = agent.asideSeconds_ = 0.f;
    agent.stallStage_ = 0;
    MarkApplied(agent, agent.speed);
    agent.velocity_ = Vec3(0.f);
    agent.transform().SetPosition(pos);
    agent.lastWritten_ = pos;
    agent.arrived_ = false;
    if (agent.hasDestination_) RequestTarget(agent);
}

void NavMeshService::Unplace(NavAgent& agent) {
    if (agent.crowdIndex_ >= 0 && crowd_) {
        crowd_->removeAgent(agent.crowdIndex_);
        bySlot_[static_cast<std::size_t>(agent.crowdIndex_)] = nullptr;
    }
    agent.crowdTarget_ = false;
    agent.asideSeconds_ = 0.f;
    agent.crowdIndex_ = -1;
    agent.velocity_ = Vec3(0.f);
}

bool NavMeshService::RequestTarget(NavAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0) return false;
    const std::array<float, 3> ext = SearchExtent(settings_);
    dtPolyRef ref = 0;
    float out[3];
    if (dtStatusFailed(crowd_->getNavMeshQuery()->findNearestPoly(
            Ptr(agent.destination_), ext.data(), crowd_->getFilter(0), &ref, out)) ||
        !ref)
        return false;
    agent.target_ = {out[0], out[1], out[2]};
    PlanLegs(agent, ref);
    if (!RequestLeg(agent)) return false;
    agent.arrived_ = false;
    agent.crowdTarget_ = true;
    agent.asideSeconds_ = 0.f;
    return true;
}

void NavMeshService::ApplyParameters(NavAgent& agent, bool held) {
    const float speed = held ? 0.f : agent.speed;
    if (speed == agent.appliedSpeed_ && agent.radius == agent.appliedRadius_ &&
        agent.height == agent.appliedHeight_ && agent.acceleration == agent.appliedAcceleration_)
        return;
    dtCrowdAgentParams p = crowd_->getAgent(agent.crowdIndex_)->params;
    WriteAgentShape(p, agent, speed, settings_);
    crowd_->updateAgentParameters(agent.crowdIndex_, &p);
    MarkApplied(agent, speed);
}

void NavMeshService::MarkApplied(NavAgent& agent, float speed) {
    agent.appliedSpeed_ = speed;
    // Stored unclamped: with a 2 m limit, a 3 m radius noted as 2 would look changed in every
    // frame.
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
    agent.appliedAcceleration_ = agent.acceleration;
}

int NavMeshService::PathState(const NavAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0) return DT_CROWDAGENT_TARGET_NONE;
    return crowd_->getAgent(agent.crowdIndex_)->targetState;
}

// Sums the few corners the crowd keeps from its last update, so no path query is needed per frame.
// Infinity stands for "not known to be near" and can never pass the arrival test.
float NavMeshService::RemainingAlongCorners(const NavAgent& agent) const {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID)
        return std::numeric_limits<float>::infinity();
    // Only a path whose corners reach its end gives a length; otherwise the end is further.
    if (ag->ncorners == 0) return dtVdist(ag->npos, ag->targetPos);
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        return std::numeric_limits<float>::infinity();
    // An agent 2 m from a corner that lies 3 m before the end gets 2 + 3 = 5.
    float d = dtVdist(ag->npos, &ag->cornerVerts[0]);
    for (int i = 1; i < ag->ncorners; ++i)
        d += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
    return d;
}

float NavMeshService::RemainingExact(const NavAgent& agent) const {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    const dtPathCorridor& c = ag->corridor;
    int n = 0;
    const float* end = c.getTarget();
    crowd_->getNavMeshQuery()->findStraightPath(c.getPos(), end, c.getPath(), c.getPathCount(),
                                                straight_.data(), nullptr, nullptr, &n, kMaxPath);
    if (n == 0) return dtVdist(c.getPos(), end) + LegsAfterCurrent(agent);
    float d = 0.f;
    for (int i = 1; i < n; ++i)
        d += dtVdist(&straight_[(i - 1) * 3], &straight_[i * 3]);
    // A corridor longer than the scratch buffer: the rest is at least the straight line.
    if (n == kMaxPath) d += dtVdist(&straight_[(n - 1) * 3], end);
    return d + LegsAfterCurrent(agent);
}

void NavMeshService::Step(float dt) {
    if (!crowd_ || dt <= 0.f) return;
    ++steps_;
    // 1. Before the move: follow moves made from outside, hold agents that stand.
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const Vec3 pos = a->transform().position();
        if (glm::distance(pos, a->lastWritten_) > kMovedFromOutside) a->Warp(pos);
        if (a->crowdIndex_ < 0) continue;
        PrepareAgent(*a);
    }

    // 2. The crowd plans, steers, avoids and moves (but for the coasting agents).
    crowd_->update(dt, nullptr);

    // 3. After the move: standing agents go back where they stood (other agents may
    //    have pushed them); everybody writes its pose.
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        if (a->coasting_) Coast(*a, dt);
        dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
        const bool held = a->appliedSpeed_ <= 0.f;
        Transform& t = a->transform();
        if (held) {
            dtVset(ag->vel, 0.f, 0.f, 0.f);
            a->velocity_ = Vec3(0.f);
            a->faced_ = false; // whoever turns it while it stands, it turns anew on the way
            // Nobody pushed it: nothing to put back, nothing to write.
            if (dtVequal(ag->npos, Ptr(a->lastWritten_))) {
                HandleStall(*a, dt);
                continue;
            }
            ag->corridor.movePosition(Ptr(a->lastWritten_), query_, crowd_->getFilter(0));
            dtVcopy(ag->npos, ag->corridor.getPos());
        } else {
            a->velocity_ = Vec3{ag->vel[0], ag->vel[1], ag->vel[2]};
        }
        t.SetPosition({ag->npos[0], ag->npos[1], ag->npos[2]});
        a->lastWritten_ = t.position();
        const Vec3 flat{a->velocity_.x, 0.f, a->velocity_.z};
        const float speed = glm::length(flat);
        // Walking straight on, already facing the way it walks: the rotation stays.
        if (speed > kFacingMinSpeed &&
            !(a->faced_ && glm::dot(flat / speed, a->facedDirection_) > kSameFacing)) {
            const Quat goal = math::LookRotation(flat);
            const Quat now = math::RotateTowards(t.rotation(), goal, a->angularSpeed * dt);
            t.SetRotation(now);
            a->facedDirection_ = flat / speed;
            a->faced_ = math::Angle(now, goal) < kFacedAngle;
        }
        if (a->asideSeconds_ <= 0.f && a->crowdTarget_) AdvanceLeg(*a);
        // A step aside ends at its own point, and a leg but the last at a point on
        // the way, neither of them the destination.
        if (a->hasDestination_ && !a->arrived_ && a->asideSeconds_ <= 0.f && OnLastLeg(*a) &&
            ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            RemainingAlongCorners(*a) <= a->stoppingDistance + NavAgent::kArrivalTolerance)
            a->arrived_ = true;
        HandleStall(*a, dt);
    }
}

} // namespace platform
