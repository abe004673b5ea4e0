// The sphere overlap query: which colliders it finds and in what order.

#include "PhysicsFixture.h"

#include <algorithm>
#include <functional>

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SphereQuery : public PhysicsTest {
protected:
    std::vector<Handle<Collider>> found;

    std::vector<std::string> Query(Vec3 centre, float radius, LayerMask mask = kAllLayers) {
        world.OverlapSphere(centre, radius, mask, found);
        std::vector<std::string> names;
        for (const auto& h : found)
            names.push_back(h->object().name());
        return names;
    }
};

TEST_F(SphereQuery, FindsTriggersAndSolidsOfTheMasksLayersOnly) {
    Sphere("tree", Vec3(1.f, 0.f, 0.f), 0.5f, false).SetLayer(8);
    Sphere("zone", Vec3(-1.f, 0.f, 0.f), 0.5f, true).SetLayer(8);
    Sphere("rock", Vec3(0.f, 0.f, 1.f), 0.5f, false).SetLayer(9);
    Sphere("player", Vec3(0.f, 0.f, -1.f), 0.5f, false).SetLayer(0);
    Sphere("farTree", Vec3(5.f, 0.f, 0.f), 0.5f, false).SetLayer(8);
    // A body's collider on a child object is found like any other.
    SceneObject& cart = Object("cart", Vec3(0.f, 0.f, -3.f));
    Body(cart, true);
    Box("cartBox", Vec3(0.f, 0.f, -2.f), Vec3(1.f), false, &cart.transform()).SetLayer(9);
    Steps(1);

    EXPECT_THAT(Query(Vec3(0.f), 1.f, 1u << 8), ElementsAre("tree", "zone"));
    EXPECT_THAT(Query(Vec3(0.f), 1.f, (1u << 8) | (1u << 9)), ElementsAre("tree", "zone", "rock"));
    EXPECT_THAT(Query(Vec3(0.f), 1.6f, 1u << 9), ElementsAre("rock", "cartBox"));
    EXPECT_THAT(Query(Vec3(0.f), 1.f, 0u), IsEmpty());
    EXPECT_THAT(Query(Vec3(0.f), 1.f), ElementsAre("tree", "zone", "rock", "player"));
    // Height is ignored: a query far above the ground finds the same.
    EXPECT_THAT(Query(Vec3(0.f, 40.f, 0.f), 1.f, 1u << 8), ElementsAre("tree", "zone"));
}

TEST_F(SphereQuery, SkipsCollidersOutOfTheWorldAndSeesLayerChangesAtOnce) {
    SceneObject& a = Sphere("a", Vec3(0.f), 0.5f, false);
    SceneObject& b = Sphere("b", Vec3(0.5f, 0.f, 0.f), 0.5f, true);
    SceneObject& c = Sphere("c", Vec3(-0.5f, 0.f, 0.f), 0.5f, false);
    b.SetActive(false);
    c.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_THAT(Query(Vec3(0.f), 1.f), ElementsAre("a"));
    a.SetLayer(3);
    EXPECT_THAT(Query(Vec3(0.f), 1.f, ~(1u << 3)), IsEmpty());
}

TEST_F(SphereQuery, OrderIsTheOrderCollidersWokeWhateverTheirPlaceOrBox2DsTree) {
    // Colliders woken in a scrambled spatial order; the query answers in wake
    // order, and taking one out and back keeps its place.
    Random& random = engine.random();
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 60; ++i) {
        const Vec3 p(random.Range(-3.f, 3.f), 0.f, random.Range(-3.f, 3.f));
        objects.push_back(&Sphere("c" + std::to_string(i), p, 0.3f, i % 3 == 0));
    }
    objects[7]->SetActive(false);
    Steps(2);
    objects[7]->SetActive(true);
    objects[7]->transform().SetPosition(Vec3(0.f));

    world.OverlapSphere(Vec3(0.f), 10.f, kAllLayers, found);
    ASSERT_EQ(found.size(), objects.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(&found[i]->object(), objects[i]) << "at " << i;

    // A smaller query: a subsequence of the same order.
    world.OverlapSphere(Vec3(1.f, 0.f, 1.f), 1.5f, kAllLayers, found);
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x->serial() < y->serial();
    }));
}

// Outlines of the three shapes: points just inside and just outside.
struct ShapeCase {
    const char* name;
    std::function<void(SceneObject&)> build;
    Vec3 point;
    bool hit;
};

class ShapeOutlines : public SphereQuery, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeOutlines, QueryPointsInsideAndOutside) {
    SceneObject& o = Object("shape", Vec3(1.f, 0.f, 1.f));
    GetParam().build(o);
    Steps(1); // values set after the collider joined the world apply at the next step
    EXPECT_EQ(Query(GetParam().point, 0.f).size(), GetParam().hit ? 1u : 0u);
}

void TurnedBox(SceneObject& o) {
    o.transform().SetEulerAngles(Vec3(0.f, 90.f, 0.f)); // local x now along world -z
    o.AddComponent<BoxCollider>().size = Vec3(4.f, 1.f, 1.f);
}
void LyingCapsule(SceneObject& o) {
    auto& c = o.AddComponent<CapsuleCollider>();
    c.direction = 0; // along x
    c.radius = 0.5f;
    c.height = 4.f;
}
void StandingCapsule(SceneObject& o) {
    auto& c = o.AddComponent<CapsuleCollider>();
    c.radius = 0.5f;
    c.height = 4.f;
}
void ScaledSphere(SceneObject& o) {
    o.transform().SetLocalScale(Vec3(1.f, 3.f, 1.f)); // the largest axis scales the radius
    auto& c = o.AddComponent<SphereCollider>();
    c.radius = 0.5f;
    c.center = Vec3(0.f, 0.f, 0.5f); // scaled and turned with the object
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeOutlines,
    ::testing::Values(
        ShapeCase{"TurnedBoxAlongZ", TurnedBox, Vec3(1.f, 0.f, 2.9f), true},
        ShapeCase{"TurnedBoxNotAlongX", TurnedBox, Vec3(2.f, 0.f, 1.f), false},
        ShapeCase{"LyingCapsuleEnd", LyingCapsule, Vec3(2.9f, 0.f, 1.f), true},
        ShapeCase{"LyingCapsuleRoundedCorner", LyingCapsule, Vec3(2.9f, 0.f, 1.4f), false},
        ShapeCase{"LyingCapsuleSide", LyingCapsule, Vec3(1.8f, 0.f, 1.45f), true},
        ShapeCase{"StandingCapsuleIsACircle", StandingCapsule, Vec3(1.f, 0.f, 1.45f), true},
        ShapeCase{"StandingCapsuleNotLong", StandingCapsule, Vec3(2.f, 0.f, 1.f), false},
        ShapeCase{"ScaledSphereReach", ScaledSphere, Vec3(1.f, 0.f, 2.9f), true},
        ShapeCase{"ScaledSphereBehind", ScaledSphere, Vec3(1.f, 0.f, -0.2f), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform::test
