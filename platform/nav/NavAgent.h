#pragma once
// NavAgent: walks its object over the navigation mesh to a destination.
//
// The agent follows the shortest path on the mesh at `speed`, turns its object
// to face the way it walks at `angularSpeed`, and steers around other agents
// through the crowd of the NavMeshService. Agents move once per frame, in the
// animators' slot (phase 6, after frame callbacks and routines, so a
// destination set in Update is walked the same frame), and write their pose to
// their transform. Moving the transform from outside places the agent there
// (on the nearest point of the mesh) before its next move.
//
// - Disabled (or its object inactive): the agent leaves the crowd, forgets its
//   path and does not move; enabled again it is placed where its transform is.
// - Speed 0 or stopped: it stands where it is (other agents walk around it)
//   and keeps its destination; speed above 0 and resumed, it walks on.
// - Destination off the mesh: the nearest point of the mesh within the search
//   box of the settings is walked to; no mesh point within it: SetDestination
//   returns false and the agent keeps what it was doing.
// - Arrival: when the path is known and the way left is at most
//   stoppingDistance + kArrivalTolerance, the agent stops there and stands
//   until it gets another destination. Held off short of that by others (their
//   push outweighs its last slow steps) it has arrived too once it is within
//   stoppingDistance + kSettleDistance and has stalled there for a while.
// - Stalls: a walking agent that makes little headway for a few seconds (two
//   walkers meeting head-on in a narrow gap, one pressed against a corner)
//   first plans its path anew; still stuck, the one of lower priority (the
//   later registered) steps aside, to the freer side of the one it meets, and
//   then walks on. See NavMeshService's stall handling.
// - A standing agent (speed 0, or arrived) keeps no path in the crowd: it is
//   only an obstacle to the others, and plans again when it walks on.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>

namespace platform {

class NavMeshService;

class NavAgent : public Component {
public:
    // --- Designer fields (engine defaults; scenes set their own).
    float speed = 3.5f;         // metres per second, top walking speed
    float angularSpeed = 360.f; // degrees per second, turning towards the walking direction
    float acceleration = 8.f;   // metres per second squared
    float stoppingDistance =
        0.f;             // metres; stops when this close to the destination (along the path)
    float radius = 0.5f; // metres, kept from other agents (at most the crowd's maxAgentRadius)
    float height = 2.f;  // metres

    static constexpr float kArrivalTolerance = 0.05f; // metres
    static constexpr float kSettleDistance = 0.5f;    // metres

    // --- Destination and path.
    // Walks to the point of the mesh nearest `destination`. False (and nothing
    // changes) when the agent is not on a mesh or no mesh point is near enough.
    bool SetDestination(Vec3 destination);
    // Forgets the destination; the agent stands.
    void ResetPath();
    // The destination as asked for, and the point on the mesh it walks to.
    Vec3 destination() const { return destination_; }
    Vec3 steeringTarget() const { return target_; }
    bool hasDestination() const { return hasDestination_; }
    // A path is being searched for.
    bool pathPending() const;
    // A path to the destination (or to the nearest reachable point) is known.
    bool hasPath() const;
    // Length along the path from the agent to its end, metres; 0 without a path,
    // infinity while the path is still pending.
    float remainingDistance() const;
    // At the end of its path (see Arrival above).
    bool hasArrived() const { return arrived_; }

    // --- Motion.
    // Held in place (true) or walking on (false); the path is kept.
    void SetStopped(bool stopped) { stopped_ = stopped; }
    bool isStopped() const { return stopped_; }
    // Places the agent at the mesh point nearest `position` at once, keeping its destination.
    bool Warp(Vec3 position);
    // World velocity of the last move, metres per second.
    Vec3 velocity() const { return velocity_; }
    // On a mesh and in the crowd.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // Seconds it has walked (destination set, not arrived, not held) without
    // getting kStallProgress away from where it was; 0 while it stands.
    float stalledSeconds() const { return stalledSeconds_; }
    // The longest such stretch since it was placed, seconds.
    float longestStall() const { return longestStall_; }
    // Stepping aside for another walker at the moment.
    bool isSteppingAside() const { return asideSeconds_ > 0.f; }

    static constexpr float kStallProgress = 0.5f; // metres that count as headway

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshService;

    NavMeshService* service_ = nullptr; // cached in Awake; the engine outlives the scene
    int crowdIndex_ = -1;               // slot in the crowd, -1 when not placed
    Vec3 destination_{0.f};
    Vec3 target_{0.f};
    Vec3 velocity_{0.f};
    Vec3 lastWritten_{0.f};     // position written last, to notice moves from outside
    float appliedSpeed_ = -1.f; // top speed last given to the crowd
    float appliedRadius_ = -1.f, appliedHeight_ = -1.f, appliedAcceleration_ = -1.f;
    bool hasDestination_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    bool placeFailedLogged_ = false;
    // The crowd has this agent's move target; false while it stands, so the
    // crowd spends nothing on its path until it walks on.
    bool crowdTarget_ = false;
    unsigned sequence_ = 0; // registration order: the fixed priority (lower first) and the
                            // agent's slot in work spread over frames
    // Left out of the crowd's update this frame: it coasts on its velocity
    // (NavMeshService::Coast).
    bool coasting_ = false;

    // Stall handling (NavMeshService): headway is measured from stallAnchor_.
    Vec3 stallAnchor_{0.f};
    float stalledSeconds_ = 0.f; // what stalledSeconds() reports
    float longestStall_ = 0.f;
    float stallClock_ = 0.f;   // seconds since the last remedy (or since headway)
    int stallStage_ = 0;       // 0 none yet, 1 planned anew, 2 stepped aside
    float asideSeconds_ = 0.f; // left of a step aside; the crowd walks to asidePoint_
    Vec3 asidePoint_{0.f};

    // The way to the destination in legs (NavMeshService): points along its
    // path, the last the destination unless legsCut_ (a longer way: planned
    // again from the last point).
    static constexpr int kMaxLegs = 24;
    std::array<Vec3, kMaxLegs> legs_{};
    int legCount_ = 0;
    int leg_ = 0; // the one walked now
    bool legsCut_ = false;

    // The walking direction it turned to face last, and whether it faces it
    // fully: then, walking on the same way, its rotation is left as it is.
    Vec3 facedDirection_{0.f};
    bool faced_ = false;
};

} // namespace platform
