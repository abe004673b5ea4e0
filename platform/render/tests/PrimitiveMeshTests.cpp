/*
 * Builds meshes from one table of shapes and settings and checks them geometrically: counts,
 * bounds and enclosed volume in one test, normals and winding in another. Both read the vertices
 * in threes, as a plain triangle list in which no vertex is shared. The other two tests leave the
 * table aside: one turns shape names to text and back, the other adds triangles by hand to see
 * which ones a Mesh keeps.
 */
#include "platform/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// Volume enclosed by a closed triangle mesh (divergence theorem); positive when
// every face is wound outwards.
float Volume(const Mesh& m) {
    float v = 0.f;
    // Each term is six times the signed volume of the tetrahedron between the origin and one
    // triangle. The Plane lies in y = 0, through the origin, so its terms are all zero.
    for (std::size_t i = 0; i < m.vertices.size(); i += 3)
        v += glm::dot(m.vertices[i].position,
                      glm::cross(m.vertices[i + 1].position, m.vertices[i + 2].position));
    return v / 6.f;
}

struct ShapeCase {
    PrimitiveShape shape;
    PrimitiveMeshSettings settings;
    std::size_t triangles;
    Vec3 boundsMin, boundsMax;
    // A wide range leaves room for facets, which cut volume off a rounded solid: a true sphere of
    // radius 0.5 holds 0.5236.
    float volumeMin, volumeMax; // 0, 0 for an open surface
};

// Empty settings take the defaults. The three-sided cylinder has corners at 0, 120 and 240 degrees
// on radius 0.5, so x goes down to -0.25 and z out to 0.433; its volume is 3 * 0.5 * 0.25 *
// sin(120 deg) = 0.3248. The sphere of 4 segments and 2 rings is an octahedron, 1/6.
const ShapeCase kCases[] = {
    {PrimitiveShape::Box, {}, 12, Vec3(-0.5f), Vec3(0.5f), 1.f, 1.f},
    // A 12-sided column: area of the polygon = 6 r^2 sin(30 deg) = 0.75.
    {PrimitiveShape::Cylinder, {}, 48, Vec3(-0.5f), Vec3(0.5f), 0.75f, 0.75f},
    {PrimitiveShape::Cylinder,
     {.segments = 3},
     12,
     {-0.25f, -0.5f, -0.433f},
     {0.5f, 0.5f, 0.433f},
     0.3247f,
     0.3248f},
    {PrimitiveShape::Cone, {}, 24, Vec3(-0.5f), Vec3(0.5f), 0.25f, 0.25f},
    // Poles are single triangles: 12 * (2 * (6 - 2) + 2).
    {PrimitiveShape::Sphere, {}, 120, Vec3(-0.5f), Vec3(0.5f), 0.42f, 0.5236f},
    {PrimitiveShape::Sphere, {.segments = 4, .rings = 2}, 8, Vec3(-0.5f), Vec3(0.5f), 0.16f, 0.17f},
    // Two domes of three bands and the column: 2 * 12 + 5 * 24.
    {PrimitiveShape::Capsule, {}, 144, Vec3(-0.5f), Vec3(0.5f), 0.55f, 0.654f},
    {PrimitiveShape::Plane, {}, 2, {-0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}, 0.f, 0.f},
    // Roofs: half the box for a gable; a pyramid a third; a hip between (1/3 + 0.5/6).
    {PrimitiveShape::Prism, {}, 8, Vec3(-0.5f), Vec3(0.5f), 0.5f, 0.5f},
    {PrimitiveShape::Hip, {}, 8, Vec3(-0.5f), Vec3(0.5f), 0.4166f, 0.4167f},
    {PrimitiveShape::Pyramid, {}, 6, Vec3(-0.5f), Vec3(0.5f), 0.3333f, 0.3334f},
};

} // namespace

TEST(PrimitiveMesh, CountsBoundsAndVolumeMatchEachShape) {
    for (const ShapeCase& c : kCases) {
        SCOPED_TRACE(std::string(EnumToName(c.shape)) + " segments " +
                     std::to_string(c.settings.segments));
        const Mesh m = BuildPrimitiveMesh(c.shape, c.settings);
        EXPECT_EQ(m.triangleCount(), c.triangles);
        EXPECT_EQ(m.vertices.size(), c.triangles * 3);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(m.boundsMin[a], c.boundsMin[a], 1e-3f) << "axis " << a;
            EXPECT_NEAR(m.boundsMax[a], c.boundsMax[a], 1e-3f) << "axis " << a;
        }
        const float v = Volume(m);
        EXPECT_GE(v, c.volumeMin - 1e-4f);
        EXPECT_LE(v, c.volumeMax + 1e-4f);
    }
}

TEST(PrimitiveMesh, NormalsAreUnitFlatOutwardAndAgreeWithTheWinding) {
    for (const ShapeCase& c : kCases) {
        SCOPED_TRACE(EnumToName(c.shape));
        const Mesh m = BuildPrimitiveMesh(c.shape, c.settings);
        Vec3 areaSum(0.f);
        for (std::size_t i = 0; i < m.vertices.size(); i += 3) {
            const MeshVertex* t = &m.vertices[i];
            const Vec3 n = t[0].normal;
            EXPECT_NEAR(glm::length(n), 1.f, 1e-5f);
            EXPECT_EQ(t[1].normal, n) << "flat shading: one normal per triangle";
            EXPECT_EQ(t[2].normal, n);
            const Vec3 cross =
                glm::cross(t[1].position - t[0].position, t[2].position - t[0].position);
            // Strictly greater, so a triangle without area fails here too.
            EXPECT_GT(glm::dot(cross, n), 0.f)
                << "triangle " << i / 3 << " wound against its normal";
            const Vec3 centroid = (t[0].position + t[1].position + t[2].position) / 3.f;
            if (c.shape == PrimitiveShape::Plane) {
                EXPECT_EQ(n, Vec3(0.f, 1.f, 0.f));
            } else {
                // Holds for each solid in the table because it is convex with the origin inside; a
                // concave shape could fail with correct normals. The Plane contains the origin,
                // which would make this product zero.
                EXPECT_GT(glm::dot(n, centroid), 0.f) << "triangle " << i / 3 << " faces inwards";
            }
            areaSum += cross;
        }
        // A closed surface's area vectors cancel out; a missing face would not.
        if (c.shape != PrimitiveShape::Plane) {
            // Each cross product is twice a triangle's area vector. The open Plane would leave (0,
            // 2, 0).
            EXPECT_LT(glm::length(areaSum), 1e-4f);
        }
    }
}

TEST(PrimitiveMesh, ShapeNamesRoundTripAndUnknownNamesAreRejected) {
    // Relies on the enum values running from 0 without gaps.
    for (int i = 0; i < kPrimitiveShapeCount; ++i) {
        const auto shape = static_cast<PrimitiveShape>(i);
        EXPECT_EQ(EnumFromName<PrimitiveShape>(EnumToName(shape)), shape);
    }
    EXPECT_FALSE(EnumFromName<PrimitiveShape>("box").has_value()) << "names are case-sensitive";
    EXPECT_FALSE(EnumFromName<PrimitiveShape>("").has_value());
}

TEST(PrimitiveMesh, DegenerateTrianglesAreDropped) {
    Mesh m;
    // Three points on the x axis span no area.
    m.AddTriangle(Vec3(0.f), Vec3(1.f, 0.f, 0.f), Vec3(2.f, 0.f, 0.f));
    EXPECT_EQ(m.triangleCount(), 0u);
    m.AddQuad(Vec3(0.f), {0.f, 0.f, 1.f}, {1.f, 0.f, 1.f}, {1.f, 0.f, 0.f});
    EXPECT_EQ(m.triangleCount(), 2u);
    m.ComputeBounds();
    // An x of 1, not 2, shows that the dropped triangle left no vertex behind.
    EXPECT_EQ(m.boundsMax, Vec3(1.f, 0.f, 1.f));
}
