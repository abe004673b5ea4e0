/*
 * Checks how transforms combine with their parents and what re-parenting and reordering do to
 * pose, activity and child order. Each test builds a small hierarchy in its own Engine and reads
 * the results straight after the change, without running a frame.
 */
#include "TestComponents.h"

#include <glm/gtc/epsilon.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// A failure is reported at the line in this helper, so the label is what tells the calls apart.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << what << ": (" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << ","
        << b.z << ")";
}
} // namespace

TEST(Transform, WorldPoseComposesParentPositionRotationAndScale) {
    Engine engine;
    auto& p = engine.scene().CreateObject("p");
    p.transform().SetLocalPosition({10, 0, 0});
    p.transform().SetLocalEulerAngles({0, 90, 0});
    p.transform().SetLocalScale({2, 2, 2});
    auto& c = engine.scene().CreateObject("c", &p.transform());
    c.transform().SetLocalPosition({0, 0, 1});
    // +Z turned 90 degrees about +Y points to +X; scaled by 2.
    ExpectNear(c.transform().position(), {12, 0, 0}, "child position");
    ExpectNear(c.transform().forward(), {1, 0, 0}, "child forward");
    // The target lies 4 along -Z from the parent. The parent's quarter turn carries local +X to -Z
    // and its scale doubles lengths, so the local position is 2 along +X.
    c.transform().SetPosition({10, 0, -4});
    ExpectNear(c.transform().localPosition(), {2, 0, 0}, "local from world");
    ExpectNear(p.transform().InverseTransformPoint(p.transform().TransformPoint({1, 2, 3})),
               {1, 2, 3}, "round trip");
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
    Engine engine;
    auto& p = engine.scene().CreateObject("p");
    p.transform().SetLocalPosition({5, 0, 0});
    p.transform().SetLocalEulerAngles({0, 180, 0});
    auto& c = engine.scene().CreateObject("c");
    c.transform().SetLocalPosition({1, 1, 1});

    // Keeping the world position (1, 1, 1) means a new local one: the offset from the parent is
    // (-4, 1, 1), and undoing the half turn gives (4, 1, -1).
    c.transform().SetParent(&p.transform(), true);
    ExpectNear(c.transform().position(), {1, 1, 1}, "world kept");
    ExpectNear(c.transform().eulerAngles(), {0, 0, 0}, "world rotation kept");
    EXPECT_EQ(p.transform().childCount(), 1u);

    // With the local pose kept, (4, 1, -1) now serves as the world position, so the object jumps.
    // It joins the roots at the end of the list.
    c.transform().SetParent(nullptr, false);
    ExpectNear(c.transform().localPosition(), c.transform().position(), "at root local = world");
    EXPECT_EQ(engine.scene().roots().back().get(), &c);

    c.transform().SetParent(&p.transform(), false);
    const Vec3 local = c.transform().localPosition();
    ExpectNear(c.transform().position(), p.transform().TransformPoint(local), "local kept");
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
    test::Journal j;
    Engine engine;
    auto& p = engine.scene().CreateObject("p");
    p.SetActive(false);
    auto& c = engine.scene().CreateObject("c");
    c.AddComponent<test::Recorder>(j, "c");
    c.transform().SetParent(&p.transform());
    EXPECT_FALSE(c.activeInHierarchy());
    // No frame has run, so the callback came from within SetParent.
    EXPECT_EQ(j.back(), "c.disable");
}

TEST(Transform, ChildrenKeepTheirOrderAndSiblingMovesReorder) {
    Engine engine;
    auto& p = engine.scene().CreateObject("p");
    for (const char* n : {"a", "b", "c"})
        engine.scene().CreateObject(n, &p.transform());
    // Moving c from index 2 to 0 shifts a and b up by one, which leaves b at 2.
    p.transform().GetChild(2).SetSiblingIndex(0);
    std::string order;
    for (std::size_t i = 0; i < p.transform().childCount(); ++i)
        order += p.transform().GetChild(i).object().name();
    EXPECT_EQ(order, "cab");
    EXPECT_EQ(p.transform().Find("b")->GetSiblingIndex(), 2u);
}
