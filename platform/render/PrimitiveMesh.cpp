#include "platform/render/PrimitiveMesh.h"

#include "platform/core/Assert.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kHalf = 0.5f;

// Every primitive is convex, so each triangle is turned to face away from a
// point inside the shape; no face can end up wound inwards.
class ConvexBuilder {
public:
    ConvexBuilder(Mesh& mesh, Vec3 inside) : mesh_(mesh), inside_(inside) {}

    void Triangle(Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, (a + b + c) / 3.f - inside_) < 0.f)
            mesh_.AddTriangle(a, c, b);
        else
            mesh_.AddTriangle(a, b, c);
    }
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    Mesh& mesh_;
    Vec3 inside_;
};

Vec3 OnCircle(float radius, float y, int i, int segments) {
    const float angle = 2.f * std::numbers::pi_v<float> * static_cast<float>(i % segments) /
                        static_cast<float>(segments);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void BuildBox(ConvexBuilder& b) {
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 u = axes[(axis + 1) % 3] * kHalf;
        const Vec3 v = axes[(axis + 2) % 3] * kHalf;
        for (float side : {-kHalf, kHalf}) {
            const Vec3 c = axes[axis] * side;
            b.Quad(c - u - v, c + u - v, c + u + v, c - u + v);
        }
    }
}

void BuildCylinder(ConvexBuilder& b, int n) {
    const Vec3 top(0.f, kHalf, 0.f), bottom(0.f, -kHalf, 0.f);
    for (int i = 0; i < n; ++i) {
        const Vec3 b0 = OnCircle(kHalf, -kHalf, i, n), b1 = OnCircle(kHalf, -kHalf, i + 1, n);
        const Vec3 t0 = OnCircle(kHalf, kHalf, i, n), t1 = OnCircle(kHalf, kHalf, i + 1, n);
        b.Quad(b0, t0, t1, b1);
        b.Triangle(top, t0, t1);
        b.Triangle(bottom, b0, b1);
    }
}

void BuildCone(ConvexBuilder& b, int n) {
    const Vec3 apex(0.f, kHalf, 0.f), base(0.f, -kHalf, 0.f);
    for (int i = 0; i < n; ++i) {
        const Vec3 p0 = OnCircle(kHalf, -kHalf, i, n), p1 = OnCircle(kHalf, -kHalf, i + 1, n);
        b.Triangle(apex, p0, p1);
        b.Triangle(base, p0, p1);
    }
}

// Point `i` of latitude ring `k` of a sphere of diameter 1 (ring 0 is the
// south pole, ring `rings` the north pole).
Vec3 OnSphere(int k, int rings, int i, int n) {
    const float lat = std::numbers::pi_v<float> * (static_cast<float>(k) / rings - 0.5f);
    return OnCircle(kHalf * std::cos(lat), kHalf * std::sin(lat), i, n);
}

void BuildSphere(ConvexBuilder& b, int n, int rings) {
    for (int k = 0; k < rings; ++k)
        for (int i = 0; i < n; ++i) {
            const Vec3 a = OnSphere(k, rings, i, n), c = OnSphere(k, rings, i + 1, n);
            const Vec3 d = OnSphere(k + 1, rings, i + 1, n), e = OnSphere(k + 1, rings, i, n);
            // At the poles two corners meet: keep the one real triangle.
            if (k == 0)
                b.Triangle(a, d, e);
            else if (k == rings - 1)
                b.Triangle(a, c, d);
            else
                b.Quad(a, c, d, e);
        }
}

void BuildCapsule(ConvexBuilder& b, int n, int rings) {
    // Domes of height 0.25 on a column from -0.25 to 0.25. With an even ring
    // count the equator ring is doubled: once lowered, once lifted, and the band
    // between them is the column.
    const int domeRings = rings / 2 < 1 ? 1 : rings / 2;
    const int total = domeRings * 2 + 1;
    const float column = 0.25f;
    for (int k = 0; k < total; ++k)
        for (int i = 0; i < n; ++i) {
            auto point = [&](int ring, int seg) {
                // Rings 0..domeRings are the lower dome, domeRings+1..total the upper.
                const bool upper = ring > domeRings;
                const int r = upper ? ring - 1 : ring;
                const float lat =
                    std::numbers::pi_v<float> * (static_cast<float>(r) / (domeRings * 2) - 0.5f);
                const float y = 0.25f * std::sin(lat) + (upper ? column : -column);
                return OnCircle(kHalf * std::cos(lat), y, seg, n);
            };
            const Vec3 a = point(k, i), c = point(k, i + 1);
            const Vec3 d = point(k + 1, i + 1), e = point(k + 1, i);
            if (k == 0)
                b.Triangle(a, d, e);
            else if (k == total - 1)
                b.Triangle(a, c, d);
            else
                b.Quad(a, c, d, e);
        }
}

// A roof over the unit square at y = -0.5 whose ridge runs along X from
// -ridge to +ridge at y = +0.5 (a ridge of 0.5 is a gable, 0 a pyramid). The
// base's centre is not inside a roof; a point a third of the way up is.
void BuildRoof(Mesh& mesh, float ridge) {
    ConvexBuilder b(mesh, Vec3(0.f, -kHalf / 3.f, 0.f));
    const Vec3 c0(-kHalf, -kHalf, -kHalf), c1(kHalf, -kHalf, -kHalf), c2(kHalf, -kHalf, kHalf),
        c3(-kHalf, -kHalf, kHalf);
    const Vec3 r0(-ridge, kHalf, 0.f), r1(ridge, kHalf, 0.f);
    b.Quad(c0, c1, c2, c3);
    if (ridge > 0.f) {
        b.Quad(c0, c1, r1, r0); // the slope facing -Z
        b.Quad(c3, c2, r1, r0); // the slope facing +Z
    } else {
        b.Triangle(c0, c1, r0);
        b.Triangle(c3, c2, r0);
    }
    b.Triangle(c1, c2, r1); // the gable or hip at +X
    b.Triangle(c0, c3, r0); // and at -X
}

void BuildPlane(Mesh& mesh) {
    const Vec3 a(-kHalf, 0.f, -kHalf), b(-kHalf, 0.f, kHalf), c(kHalf, 0.f, kHalf),
        d(kHalf, 0.f, -kHalf);
    // cross(b - a, c - a) points up.
    mesh.AddQuad(a, b, c, d);
}

} // namespace

Mesh BuildPrimitiveMesh(PrimitiveShape shape, const PrimitiveMeshSettings& settings) {
    PLATFORM_ASSERT(settings.segments >= 3, "BuildPrimitiveMesh: segments must be at least 3");
    PLATFORM_ASSERT(settings.rings >= 2, "BuildPrimitiveMesh: rings must be at least 2");
    Mesh mesh;
    ConvexBuilder b(mesh, Vec3(0.f));
    switch (shape) {
    case PrimitiveShape::Box:
        BuildBox(b);
        break;
    case PrimitiveShape::Cylinder:
        BuildCylinder(b, settings.segments);
        break;
    case PrimitiveShape::Cone:
        BuildCone(b, settings.segments);
        break;
    case PrimitiveShape::Sphere:
        BuildSphere(b, settings.segments, settings.rings);
        break;
    case PrimitiveShape::Capsule:
        BuildCapsule(b, settings.segments, settings.rings);
        break;
    case PrimitiveShape::Plane:
        BuildPlane(mesh);
        break;
    case PrimitiveShape::Prism:
        BuildRoof(mesh, kHalf);
        break;
    case PrimitiveShape::Hip:
        BuildRoof(mesh, 0.5f * kHalf);
        break;
    case PrimitiveShape::Pyramid:
        BuildRoof(mesh, 0.f);
        break;
    }
    mesh.ComputeBounds();
    return mesh;
}

} // namespace platform
