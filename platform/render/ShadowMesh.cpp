#include "platform/render/ShadowMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Mesh BuildShadowDisc(int segments) {
    segments = std::max(segments, 3);
    Mesh mesh;
    mesh.vertices.reserve(static_cast<std::size_t>(segments) * 3);
    const auto rim = [segments](int i) {
        const float a =
            2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        return Vec3(0.5f * std::cos(a), 0.f, 0.5f * std::sin(a));
    };
    // Seen from above (+Y) in the engine's left-handed space, going from +X
    // towards +Z is clockwise, so (centre, next, this) points the normal up.
    for (int i = 0; i < segments; ++i)
        mesh.AddTriangle(Vec3(0.f), rim(i + 1), rim(i));
    mesh.ComputeBounds();
    return mesh;
}

} // namespace platform
