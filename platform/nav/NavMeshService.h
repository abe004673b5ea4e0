#pragma once
// NavMeshService: the navigation mesh of the current scene and the crowd of
// agents walking on it.
//
// The mesh is built when a scene has loaded (SceneLoaded) from the live
// NavSurface (walkable ground) and NavObstacle (cut out) components, and can be
// built again at any time with Build (tests build scenes made in code this way).
// A scene without a NavSurface gets no mesh; a failed build logs an error at
// scene load and leaves no mesh. Without a mesh agents stand where they are. Agents move in the
// animators' slot of the frame (phase 6) by the scaled frame time; add this service before the
// animator service so animation reads where agents went this frame.

#include "platform/core/EngineService.h"
#include "platform/core/Math.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSettings.h"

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

    // --- Building. Replaces the mesh; every enabled agent is placed again where
    // its transform is, and walks on to its destination.
    NavMeshBuildStatus Build(const Scene& scene);
    NavMeshBuildStatus Build(const NavMeshGeometry& geometry);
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

    // --- Frame. Moves every agent by `deltaTime` seconds (scaled time).
    void Step(float deltaTime);

    void AdvanceAnimators(Engine&, float deltaTime) override { Step(deltaTime); }
    void SceneLoaded(Engine& engine, Scene& scene) override;
    void SceneUnloading(Engine&, Scene&) override { Clear(); }

private:
    std::filesystem::path cacheDirectory_;
    friend class NavAgent;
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

    NavMeshSettings settings_;
    NavMeshPtr mesh_;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_; // every walkable polygon, cost by distance
    std::vector<NavAgent*> agents_;         // enabled agents, placed or not
    // Scratch for path queries, sized at set-up.
    mutable std::vector<unsigned int> polys_;
    mutable std::vector<float> straight_;
};

} // namespace platform
