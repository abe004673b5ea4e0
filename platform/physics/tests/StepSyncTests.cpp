// A step passes over colliders nothing changed for: each kind of change, made
// after a collider has stood still for some steps, still reaches Box2D at the
// next step; trigger pairs of two bodies are found once.

#include "PhysicsFixture.h"

#include <functional>

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class StepSync : public PhysicsTest {
protected:
    // Scratch space for Covered: the query replaces what the last one left.
    std::vector<Handle<Collider>> found;

    // Whether anything covers the point (x, 0, 0), as Box2D holds the shapes.
    bool Covered(float x) {
        // A probe of 0.05 m stands in for a point, so a shape that ends at x = 1.96 still counts
        // as covering 2.
        world.OverlapSphere(Vec3(x, 0.f, 0.f), 0.05f, kAllLayers, found);
        return !found.empty();
    }
};

TEST_F(StepSync, AChangeAfterStandingStillReachesBox2DAtTheNextStep) {
    // Each case builds a collider at the origin that does not reach x = 2,
    // lets it stand for a few steps, then changes one thing so that it does.
    const struct {
        const char* name;
        // Some changes capture the fixture to create objects, which a plain function pointer could
        // not hold. Those without steps of their own reach x = 2 by simple sums: scaling the
        // parent by 6, for one, makes the 0.5 m radius 3 m.
        std::function<void(SceneObject&)> change;
    } cases[] = {
        {"sphere radius", [](SceneObject& o) { o.GetComponent<SphereCollider>()->radius = 3.f; }},
        {"center", [](SceneObject& o) { o.GetComponent<Collider>()->center = Vec3(2.f, 0, 0); }},
        {"box size",
         [](SceneObject& o) {
             // Takes the loop's sphere out, leaving the box as the only shape under test.
             o.GetComponent<SphereCollider>()->SetEnabled(false);
             o.AddComponent<BoxCollider>().size = Vec3(0.5f);
             // Stood as a small box first, then grown.
             o.engine().RunFrame(o.engine().time().fixedDeltaTime);
             o.GetComponent<BoxCollider>()->size = Vec3(5.f, 1.f, 1.f);
         }},
        {"capsule direction",
         [](SceneObject& o) {
             o.GetComponent<SphereCollider>()->SetEnabled(false);
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.radius = 0.2f;
             capsule.height = 5.f; // upright: a circle of 0.2 m
             // One fixed step while still upright. Without it the capsule would join already lying
             // down, and no change to a standing collider would be tested.
             o.engine().RunFrame(o.engine().time().fixedDeltaTime);
             capsule.direction = 0; // lying along x: reaches 2.5 m
         }},
        {"parent moved",
         [](SceneObject& o) { o.transform().parent()->SetPosition(Vec3(2.f, 0.f, 0.f)); }},
        {"parent scaled", [](SceneObject& o) { o.transform().parent()->SetLocalScale(Vec3(6.f)); }},
        {"grandparent turned",
         [](SceneObject& o) {
             // Put it 2 m ahead of a pivot first; a quarter turn brings it to +x.
             Transform& pivot = *o.transform().parent()->parent();
             o.transform().SetLocalPosition(Vec3(0.f, 0.f, 2.f));
             // At -90 degrees the shape stands at x = -2, and the frame below settles it there.
             // The turn to +90 then brings it to x = 2 with its own local position untouched.
             pivot.SetLocalEulerAngles(Vec3(0.f, -90.f, 0.f));
             o.engine().RunFrame(o.engine().time().fixedDeltaTime);
             pivot.SetLocalEulerAngles(Vec3(0.f, 90.f, 0.f));
         }},
        {"re-parented",
         [this](SceneObject& o) {
             SceneObject& far = Object("far", Vec3(2.f, 0.f, 0.f));
             // With false the local position is kept, so the shape lands on the new parent at x =
             // 2.
             o.transform().SetParent(&far.transform(), false);
         }},
        {"moved on a kinematic body",
         [this](SceneObject& o) {
             SceneObject& cart = Object("cart", Vec3(0.f, 0.f, -5.f));
             Body(cart, true);
             o.transform().SetParent(&cart.transform(), true);
             // Joins the shape to the cart's body first, so that the move below is one relative to
             // a body and not part of the attaching.
             o.engine().RunFrame(o.engine().time().fixedDeltaTime);
             o.transform().SetPosition(Vec3(2.f, 0.f, 0.f));
         }},
    };
    for (const auto& c : cases) {
        SceneObject& pivot = Object("pivot", Vec3(0.f));
        // The chain pivot, holder, shape gives the cases a parent and a grandparent to change
        // while the shape's own transform stays as it was.
        SceneObject& holder = Object("holder", Vec3(0.f), &pivot.transform());
        SceneObject& o = Sphere("shape", Vec3(0.f), 0.5f, false, &holder.transform());
        Steps(3);
        // Proves that the shape is in the world; a missing one would pass the next check too.
        ASSERT_TRUE(Covered(0.f)) << c.name;
        ASSERT_FALSE(Covered(2.f)) << c.name;
        c.change(o);
        Steps(1);
        EXPECT_TRUE(Covered(2.f)) << c.name;
        // Takes the holder and the shape along, unless the case moved the shape under "far" or
        // "cart", which are removed by name below.
        engine.scene().DestroyImmediate(pivot);
        if (SceneObject* far = engine.scene().Find("far")) engine.scene().DestroyImmediate(*far);
        if (SceneObject* cart = engine.scene().Find("cart")) engine.scene().DestroyImmediate(*cart);
        Steps(1);
        // A collider left over could answer for the next case's shape.
        ASSERT_EQ(world.colliderCount(), 0u) << c.name;
    }
}

TEST_F(StepSync, AStaticColliderTurnedIntoATriggerStartsReportingAtTheNextStep) {
    SceneObject& wall = Sphere("wall", Vec3(0.f), 1.f, false);
    // Lies within the wall's radius from the start and never moves, so the enter below can come
    // from the flag alone.
    SceneObject& cart = Sphere("cart", Vec3(0.5f, 0.f, 0.f), 0.5f, false);
    Body(cart, true);
    Steps(3);
    EXPECT_THAT(Take(), IsEmpty()); // two solids: no trigger contact
    wall.GetComponent<Collider>()->isTrigger = true;
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("wall enter cart", "cart enter wall"));
}

TEST_F(StepSync, TwoBodiesInContactAreReportedOnceWhicheverOfThemIsTheTrigger) {
    // Two solids are left out, as they make no trigger contact.
    const struct {
        bool firstTrigger, secondTrigger;
    } cases[] = {{true, true}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        SceneObject& a = Sphere("a", Vec3(0.f), 0.5f, c.firstTrigger);
        // Centres 0.6 m apart with radii adding up to 1 m: they overlap by 0.4 m.
        SceneObject& b = Sphere("b", Vec3(0.6f, 0.f, 0.f), 0.5f, c.secondTrigger);
        Body(a, true);
        Body(b, true);
        Steps(2);
        EXPECT_THAT(Take(), UnorderedElementsAre("a enter b", "b enter a"))
            << c.firstTrigger << c.secondTrigger;
        // Two triggers could each find the other; the pair must still count as one.
        EXPECT_EQ(world.triggerContactCount(), 1u);
        b.transform().SetPosition(Vec3(5.f, 0.f, 0.f));
        Steps(1);
        EXPECT_THAT(Take(), UnorderedElementsAre("a exit b", "b exit a"));
        engine.scene().DestroyImmediate(a);
        engine.scene().DestroyImmediate(b);
    }
}

} // namespace
} // namespace platform::test

namespace platform::test {
namespace {

TEST_F(StepSync, AStepLooksOnlyAtTheCollidersSomethingTouched) {
    // Parent of the 40 spheres, so that a single move of it touches them all.
    SceneObject& group = Object("group", Vec3(0.f));
    std::vector<SceneObject*> standing;
    for (int i = 0; i < 40; ++i)
        standing.push_back(&Sphere("s", Vec3(3.f * i, 0.f, 0.f), 0.5f, false, &group.transform()));
    // Kept outside the group, which is why moving the group counts 40 and not 41.
    SceneObject& cart = Sphere("cart", Vec3(0.f, 0.f, -5.f), 0.5f, true);
    Body(cart, true);
    Steps(2);
    EXPECT_EQ(world.collidersLookedAt(), 0u) << "nothing moved";

    // The cases run in order on one scene and build on each other: the repeated radius needs the
    // write before it, and the disabled collider comes last because with it gone a group move
    // would count 39.
    const struct {
        const char* name;
        std::function<void()> change;
        // Counts colliders, not changes: two moves of one collider give 1, and a write counts even
        // when the value stays the same.
        std::size_t lookedAt;
    } cases[] = {
        {"one moved", [&] { standing[3]->transform().SetPosition(Vec3(9.f, 0.f, 1.f)); }, 1},
        {"one moved back and forth",
         [&] {
             standing[3]->transform().SetPosition(Vec3(0.f, 0.f, 1.f));
             standing[3]->transform().SetPosition(Vec3(9.f, 0.f, 1.f));
         },
         1},
        {"a radius written", [&] { standing[5]->GetComponent<SphereCollider>()->radius = 0.7f; },
         1},
        {"the same radius written again",
         [&] { standing[5]->GetComponent<SphereCollider>()->radius = 0.7f; }, 1},
        {"a layer", [&] { standing[7]->SetLayer(3); }, 1},
        {"a trigger flag", [&] { standing[8]->GetComponent<Collider>()->isTrigger = true; }, 1},
        {"the kinematic body moved", [&] { cart.transform().SetPosition(Vec3(1.f, 0.f, -5.f)); },
         1},
        {"a child moved under a moved parent",
         [&] {
             // Touched by its own move and again by the group's, yet looked at once.
             standing[9]->transform().SetLocalPosition(Vec3(27.f, 0.f, 2.f));
             group.transform().SetPosition(Vec3(0.f, 0.f, 1.f));
         },
         40},
        {"a disabled one moved",
         [&] {
             standing[10]->GetComponent<Collider>()->SetEnabled(false);
             standing[10]->transform().SetPosition(Vec3(50.f, 0.f, 0.f));
         },
         0},
    };
    for (const auto& c : cases) {
        c.change();
        Steps(1);
        EXPECT_EQ(world.collidersLookedAt(), c.lookedAt) << c.name;
        Steps(1);
        // The step that handled a change must also clear its mark, or the collider would be looked
        // at again.
        EXPECT_EQ(world.collidersLookedAt(), 0u) << c.name << ", one step later";
    }
    // The disabled one joins where it stands now.
    standing[10]->GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
    // The nearest spheres of the row, at x = 48 and 51, end at 48.5 and begin at 50.5, so only the
    // one that joined can cover x = 50.
    EXPECT_TRUE(Covered(50.f));
}

} // namespace
} // namespace platform::test
