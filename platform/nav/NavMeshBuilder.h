#pragma once
// NavMeshBuilder: turns walkable ground and obstacles into a Detour navigation
// mesh with Recast (one tile: voxelise, cut obstacles, erode by the agent
// radius, build regions, contours, polygons and the height detail).

#include "platform/core/Math.h"
#include "platform/nav/NavMeshSettings.h"

#include <memory>
#include <string>
#include <vector>

class dtNavMesh;

namespace platform {

// What the mesh is built from, in world space.
struct NavMeshGeometry {
    // Walkable ground, as triangles facing up.
    std::vector<float> vertices; // x, y, z per vertex
    std::vector<int> triangles;  // three vertex indices per triangle
    // Obstacles: a convex footprint with a vertical range, or an upright cylinder.
    struct Prism {
        float xz[8]; // four corners, x then z
        float minY, maxY;
    };
    struct Cylinder {
        Vec3 base; // centre of the bottom face
        float radius, height;
    };
    std::vector<Prism> prisms;
    std::vector<Cylinder> cylinders;

    // A flat quad given by its corners in order around it; the winding is made to face up.
    void AddQuad(const Vec3 corners[4]);
    void AddPrism(const Vec3 corners[4], float minY, float maxY);
    void AddCylinder(Vec3 base, float radius, float height);
    bool empty() const { return triangles.empty(); }
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// The outcome of a build; check `ok()` (a failed build names what went wrong).
struct [[nodiscard]] NavMeshBuildResult {
    NavMeshPtr mesh;
    std::string error;
    int polygonCount = 0;
    bool ok() const { return mesh != nullptr; }
};

NavMeshBuildResult BuildNavMesh(const NavMeshGeometry& geometry, const NavMeshSettings& settings);

} // namespace platform
