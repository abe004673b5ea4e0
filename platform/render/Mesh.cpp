/*
 * Builds flat-shaded triangles; adding them leaves the bounds alone, so ComputeBounds must run
 * after the last one.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace platform {

void Mesh::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // The cross product's length is twice the area; dividing by one near zero would give a useless
    // normal.
    if (len <= 1e-9f) return;
    const Vec3 unit = n / len;
    vertices.push_back({a, unit});
    vertices.push_back({b, unit});
    vertices.push_back({c, unit});
}

void Mesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void Mesh::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3(0.f);
        return;
    }
    // Starting from a vertex, not zero, keeps the origin from stretching the box.
    boundsMin = boundsMax = vertices.front().position;
    for (const auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

} // namespace platform
