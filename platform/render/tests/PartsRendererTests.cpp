#include "platform/render/PartsRenderer.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The world-space centre of a drawn part.
Vec3 Centre(const RenderPart& p) {
    return Vec3(p.transform[3]);
}

} // namespace

// A model's parts: the written ones, then the packed ones, the whole once per
// copy, each copy moved and scaled; packed numbers short of a whole part or
// copy leave that part or copy out (and Start says so) rather than read past
// the list.
TEST(PartsRenderer, DrawsWrittenThenPackedPartsOncePerCopyAndLeavesOutShortEntries) {
    Engine engine;
    auto& r = engine.scene().CreateObject("house").AddComponent<PartsRenderer>();
    r.parts.push_back({PrimitiveShape::Box, {0.f, 1.f, 0.f}, {4.f, 2.f, 4.f}, {}, Color{}});
    r.packedShapes = {PrimitiveShape::Prism, PrimitiveShape::Plane};
    r.packed = {0.f, 2.5f, 0.f, 5.f, 1.f, 5.f, 0.f, 90.f, 0.f, 0.7f, 0.2f, 0.2f, 1.f,
                0.f, 0.f,  0.f, 6.f, 0.f, 6.f, 0.f, 0.f,  0.f, 0.5f, 0.4f, 0.3f, 1.f};
    std::vector<RenderPart> out;
    r.AppendParts(out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].shape, PrimitiveShape::Prism);
    EXPECT_NEAR(Centre(out[1]).y, 2.5f, 1e-5f);
    EXPECT_NEAR(out[1].color.r, 0.7f, 1e-5f);
    // Turned a quarter about Y: the part's own X (5 m) lies along the world's Z.
    EXPECT_NEAR(glm::length(Vec3(out[1].transform[0])), 5.f, 1e-4f);
    EXPECT_NEAR(std::abs(out[1].transform[0].z), 5.f, 1e-4f);
    // A plane keeps a unit Y so its normals survive.
    EXPECT_NEAR(glm::length(Vec3(out[2].transform[1])), 1.f, 1e-5f);

    r.copies = {10.f, 0.f, 0.f, 1.f, 0.f, 0.f, -20.f, 2.f};
    out.clear();
    r.AppendParts(out);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_NEAR(Centre(out[0]).x, 10.f, 1e-5f);
    EXPECT_NEAR(Centre(out[3]).z, -20.f, 1e-5f);
    EXPECT_NEAR(Centre(out[3]).y, 2.f, 1e-5f) << "the second copy is twice the size";

    // Short lists: the second packed part lacks a number, the third copy three.
    r.packed.pop_back();
    r.copies.push_back(5.f);
    out.clear();
    r.AppendParts(out);
    EXPECT_EQ(out.size(), 4u) << "two parts (the written one, the whole packed one), twice";
    EXPECT_EQ(r.packedCount(), 1u);
}
