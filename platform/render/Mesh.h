#pragma once
// A CPU-side triangle mesh with flat normals: every triangle has its own three
// vertices, each carrying the triangle's face normal, so shading is faceted.

#include "platform/core/Math.h"

#include <cstddef>
#include <vector>

namespace platform {

struct MeshVertex {
    Vec3 position; // metres, in the mesh's own space
    Vec3 normal;   // unit face normal, pointing out of the shape
};

struct Mesh {
    // Triangle list: vertices [3i, 3i+1, 3i+2] form triangle i. Seen from the
    // side the normal points to, cross(b - a, c - a) points along the normal.
    std::vector<MeshVertex> vertices;
    Vec3 boundsMin{0.f};
    Vec3 boundsMax{0.f};

    std::size_t triangleCount() const { return vertices.size() / 3; }

    // Appends triangle (a, b, c) with its face normal; degenerate triangles
    // (zero area) are dropped.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c);
    // Appends quad (a, b, c, d), corners in order, as two triangles.
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    // Recomputes boundsMin/boundsMax from the vertices.
    void ComputeBounds();
};

} // namespace platform
