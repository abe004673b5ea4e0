#pragma once
// NavMeshService: the navigation mesh of the current scene and the crowd of
// agents walking on it.
//
// The mesh is built when a scene has loaded (SceneLoaded) from the live
// NavSurface (walkable ground) and NavObstacle (cut out) components, and can be
// built again at any time with Build (tests build scenes made in code this way).
// The crowd is sized to the scene: it holds every NavAgent of the scene,
// switched on or not, and at least the settings' maxAgents. An agent that finds
// no room (or no mesh) logs an error line and is counted (unplacedCount).
// A scene without a NavSurface gets no mesh; a failed build logs an error at
// scene load and leaves no mesh. Without a mesh agents stand where they are. Agents move in the
// animators' slot of the frame (phase 6) by the scaled frame time; add this service before the
// animator service so animation reads where agents went this frame.

#include "platform/core/EngineService.h"
#include "platform/core/Math.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSettings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class dtCrowd;
class dtNavMeshQuery;
class dtQueryFilter;

namespace platform {

class Engine;
class NavAgent;
class NavFocus;
class Scene;

// The outcome of a build; check `ok`.
struct [[nodiscard]] NavMeshBuildStatus {
    bool ok = false;
    std::string error; // what went wrong when not ok
    int polygonCount = 0;
};

class NavMeshService : public EngineService {
public:
    explicit NavMeshService(const NavMeshSettings& settings = {});
    ~NavMeshService() override;
    NavMeshService(const NavMeshService&) = delete;
    NavMeshService& operator=(const NavMeshService&) = delete;

    const NavMeshSettings& settings() const { return settings_; }
    // Used by the next build.
    void SetSettings(const NavMeshSettings& settings) { settings_ = settings; }
    // Keeps the last mesh built in `directory` (the data directory) and reads it
    // from there when the same ground is built again (NavMeshCache.h); empty:
    // every build builds.
    void SetCacheDirectory(std::filesystem::path directory) {
        cacheDirectory_ = std::move(directory);
    }
    // The directions per ring of the avoidance pattern the crowd is given for
    // `divisions` asked for (the settings'): 1 to 31, odd (see the .cpp).
    static int AvoidanceDivisions(int divisions);

    // --- Building. Replaces the mesh; every enabled agent is placed again where
    // its transform is, and walks on to its destination.
    NavMeshBuildStatus Build(const Scene& scene);
    NavMeshBuildStatus Build(const NavMeshGeometry& geometry) { return Build(geometry, 0); }
    // Collects the walkable ground and obstacles of the live components of `scene`.
    static NavMeshGeometry CollectGeometry(const Scene& scene);
    bool hasMesh() const { return mesh_ != nullptr; }
    void Clear();

    // --- Queries (no mesh: false).
    // The mesh point nearest `point` within the settings' search box.
    bool FindNearestPoint(Vec3 point, Vec3& nearest) const;
    // The corners of the shortest path from `from` to `to` (both taken to their
    // nearest mesh points), start and end included. False when either end is off
    // the mesh; a path to an unreachable point ends at the nearest reachable one.
    bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;
    std::size_t agentCount() const { return agents_.size(); }
    // Agents the crowd can hold; 0 without a mesh.
    int capacity() const { return capacity_; }
    // Enabled agents that could not be placed (no room, no mesh near), since the build.
    int unplacedCount() const { return unplaced_; }
    // Agent updates the crowd left out since the build, the agent coasting
    // instead (see the settings' coastEvery).
    std::uint64_t coastedCount() const { return coasted_; }

    // --- Frame. Moves every agent by `deltaTime` seconds (scaled time).
    void Step(float deltaTime);

    void AdvanceAnimators(Engine&, float deltaTime) override { Step(deltaTime); }
    void SceneLoaded(Engine& engine, Scene& scene) override;
    void SceneUnloading(Engine&, Scene&) override { Clear(); }

private:
    std::filesystem::path cacheDirectory_;
    friend class NavAgent;
    friend class NavFocus;
    // Builds with a crowd of at least `agents` (and maxAgents, and those registered).
    NavMeshBuildStatus Build(const NavMeshGeometry& geometry, std::size_t agents);
    void SetUpAvoidance();
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void Place(NavAgent& agent);
    void Unplace(NavAgent& agent);
    void ApplyParameters(NavAgent& agent, bool held);
    // Notes the settings the crowd now has for the agent, so changes can be told.
    static void MarkApplied(NavAgent& agent, float speed);
    bool RequestTarget(NavAgent& agent);
    float RemainingAlongCorners(const NavAgent& agent) const;
    float RemainingExact(const NavAgent& agent) const;
    int PathState(const NavAgent& agent) const;

    // --- Legs (NavMeshLegs.cpp). The way to the destination is planned once
    // and walked in legs of a few metres, each the crowd's target in turn.
    void PlanLegs(NavAgent& agent, unsigned int targetPoly);
    bool RequestLeg(NavAgent& agent);
    void AdvanceLeg(NavAgent& agent);
    static bool OnLastLeg(const NavAgent& agent);
    float LegsAfterCurrent(const NavAgent& agent) const;

    // --- Walking, per agent and frame (NavMeshCrowdStep.cpp).
    // Before the crowd's update: the crowd's target follows whether it stands,
    // and the costly parts of the update are chosen.
    void PrepareAgent(NavAgent& agent);
    // After it: headway is measured, and a stalled walker plans anew or steps aside.
    void HandleStall(NavAgent& agent, float deltaTime);
    void StepAside(NavAgent& agent);
    bool FarFromFocus(const NavAgent& agent) const;
    // Whether the agent sits out the crowd's update this frame (see the
    // settings' coastEvery), and its move along the mesh instead, after the update.
    bool Coasts(const NavAgent& agent) const;
    void Coast(NavAgent& agent, float deltaTime);
    // The walker to yield to nearest `agent`, or null.
    const NavAgent* Blocker(const NavAgent& agent) const;

    NavMeshSettings settings_;
    NavMeshPtr mesh_;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_; // every walkable polygon, cost by distance
    std::vector<NavAgent*> agents_;         // enabled agents, placed or not
    std::vector<NavAgent*> bySlot_;         // placed agents by crowd index, sized at build
    int capacity_ = 0;
    int unplaced_ = 0;
    unsigned nextSequence_ = 1;
    const NavFocus* focus_ = nullptr; // the live focus, or none
    std::uint64_t steps_ = 0;         // frames stepped, for work spread over frames
    std::uint64_t coasted_ = 0;
    // Scratch for path queries, sized at set-up.
    mutable std::vector<unsigned int> polys_;
    mutable std::vector<float> straight_;
};

} // namespace platform
