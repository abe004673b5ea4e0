// The kept world values of transforms: after any change of a local pose or of
// the hierarchy, every read equals the value worked out from scratch, bit for
// bit, on the changed transform and on everything below it.

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// From the local poses alone, with the arithmetic of an uncached transform.
Mat4 FreshMatrix(const Transform& t) {
    const Mat4 local = math::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? FreshMatrix(*t.parent()) * local : local;
}
Quat FreshRotation(const Transform& t) {
    return t.parent() ? glm::normalize(FreshRotation(*t.parent()) * t.localRotation())
                      : t.localRotation();
}
Vec3 FreshScale(const Transform& t) {
    return t.parent() ? FreshScale(*t.parent()) * t.localScale() : t.localScale();
}
Vec3 FreshPosition(const Transform& t) {
    return t.parent() ? Vec3(FreshMatrix(*t.parent()) * Vec4(t.localPosition(), 1.f))
                      : t.localPosition();
}

template <class T> bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void ExpectFresh(const Transform& t, const std::string& step) {
    const std::string where = step + ", " + t.object().name();
    EXPECT_TRUE(Same(t.position(), FreshPosition(t))) << where << ": position";
    EXPECT_TRUE(Same(t.rotation(), FreshRotation(t))) << where << ": rotation";
    EXPECT_TRUE(Same(t.lossyScale(), FreshScale(t))) << where << ": scale";
    EXPECT_TRUE(Same(t.localToWorld(), FreshMatrix(t))) << where << ": matrix";
    EXPECT_TRUE(Same(t.worldToLocal(), glm::inverse(FreshMatrix(t)))) << where << ": inverse";
}

// root - mid - leaf, with a sibling of mid and a second root to move things to.
struct Chain : ::testing::Test {
    Engine engine;
    SceneObject& root = engine.scene().CreateObject("root");
    SceneObject& mid = engine.scene().CreateObject("mid", &root.transform());
    SceneObject& leaf = engine.scene().CreateObject("leaf", &mid.transform());
    SceneObject& sibling = engine.scene().CreateObject("sibling", &root.transform());
    SceneObject& other = engine.scene().CreateObject("other");
    std::vector<SceneObject*> all{&root, &mid, &leaf, &sibling, &other};

    void SetUp() override {
        root.transform().SetLocalPosition({3, 1, -2});
        root.transform().SetLocalEulerAngles({10, 35, 0});
        root.transform().SetLocalScale({2, 2, 2});
        mid.transform().SetLocalPosition({0, 1, 4});
        mid.transform().SetLocalEulerAngles({0, -60, 15});
        leaf.transform().SetLocalPosition({1, 0, 0});
        leaf.transform().SetLocalScale({1, 3, 0.5f});
        sibling.transform().SetLocalPosition({-1, 0, 2});
        other.transform().SetLocalPosition({9, 0, 9});
        other.transform().SetLocalEulerAngles({0, 90, 0});
    }
    void ReadAll() {
        for (SceneObject* o : all)
            ExpectFresh(o->transform(), "before");
    }
};

TEST_F(Chain, EveryReadAfterAChangeEqualsTheValueWorkedOutFromScratch) {
    const struct {
        const char* name;
        std::function<void(Chain&)> change;
    } steps[] = {
        {"root moved",
         [](Chain& c) {
             c.root.transform().SetLocalPosition({0, 5, 0});
         }},
        {"root turned",
         [](Chain& c) {
             c.root.transform().SetLocalEulerAngles({0, 120, 0});
         }},
        {"root scaled",
         [](Chain& c) {
             c.root.transform().SetLocalScale({1, 0.5f, 4});
         }},
        {"mid moved in world",
         [](Chain& c) {
             c.mid.transform().SetPosition({7, 7, 7});
         }},
        {"mid turned in world",
         [](Chain& c) {
             c.mid.transform().SetRotation(math::FromEuler({30, 0, 0}));
         }},
        {"leaf translated",
         [](Chain& c) {
             c.leaf.transform().Translate({0, 0, 2});
         }},
        {"leaf looks",
         [](Chain& c) {
             c.leaf.transform().LookAt({0, 0, 0});
         }},
        {"mid under other, world kept",
         [](Chain& c) { c.mid.transform().SetParent(&c.other.transform(), true); }},
        {"mid under other, local kept",
         [](Chain& c) { c.mid.transform().SetParent(&c.other.transform(), false); }},
        {"mid to the root", [](Chain& c) { c.mid.transform().SetParent(nullptr, true); }},
        {"root moved twice",
         [](Chain& c) {
             c.root.transform().SetLocalPosition({1, 1, 1});
             c.root.transform().SetLocalPosition({2, 2, 2});
         }},
    };
    for (const auto& step : steps) {
        Chain& c = *this;
        SetUp();
        ReadAll();
        // Read one value part of the way down first, so some kept values are
        // fresh and others stale when the change comes.
        (void)leaf.transform().rotation();
        step.change(c);
        for (SceneObject* o : all)
            ExpectFresh(o->transform(), step.name);
        // And reading the leaf first, before its ancestors, works as well.
        step.change(c);
        ExpectFresh(leaf.transform(), std::string(step.name) + " again");
        if (mid.transform().parent() != &root.transform())
            mid.transform().SetParent(&root.transform(), false);
    }
}

TEST_F(Chain, ThePoseVersionMovesWhenAnAncestorMovesAndStaysWhenNothingChanges) {
    ReadAll();
    const std::uint32_t start = leaf.transform().poseVersion();
    const std::uint32_t siblingStart = sibling.transform().poseVersion();

    // Setting what is already there changes nothing.
    mid.transform().SetLocalPosition(mid.transform().localPosition());
    mid.transform().SetLocalRotation(mid.transform().localRotation());
    EXPECT_EQ(leaf.transform().poseVersion(), start);

    // A move above, seen without reading the leaf in between, and a second
    // move while the leaf is still stale: both leave the number moved on.
    root.transform().SetLocalPosition({0, 0, 0});
    const std::uint32_t afterFirst = leaf.transform().poseVersion();
    EXPECT_NE(afterFirst, start);
    mid.transform().SetLocalPosition({5, 0, 0});
    EXPECT_NE(leaf.transform().poseVersion(), start);

    // Read, then move only the sibling's branch: the leaf's number holds.
    (void)leaf.transform().position();
    const std::uint32_t read = leaf.transform().poseVersion();
    sibling.transform().SetLocalPosition({0, 9, 0});
    EXPECT_EQ(leaf.transform().poseVersion(), read);
    EXPECT_NE(sibling.transform().poseVersion(), siblingStart);

    // Re-parenting moves it on even when the world pose is kept.
    leaf.transform().SetParent(&other.transform(), true);
    EXPECT_NE(leaf.transform().poseVersion(), read);
}

} // namespace
