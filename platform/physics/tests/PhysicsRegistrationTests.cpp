// The physics components in the registry: every designer field round-trips,
// and components read from fields work as built.

#include "PhysicsFixture.h"

#include "platform/physics/PhysicsRegistration.h"
#include "platform/scene/ComponentRegistry.h"

#include <functional>

namespace platform::test {
namespace {

using ::testing::ElementsAre;

class PhysicsRegistration : public PhysicsTest {};

TEST_F(PhysicsRegistration, DesignerFieldsRoundTripAndALoadedTriggerReportsABody) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    // Checked before the first lookup, so a gap in the registration shows up here and not as a
    // failed read further down.
    EXPECT_TRUE(registry.CheckComplete().empty());
    FieldContext ctx;
    ctx.registry = &registry;

    // object names the scene object that gets the component. Two cases name "ball", so the sphere
    // and the Rigidbody land on one object.
    struct Case {
        const char* cls;
        const char* object;
        Json fields;
    };
    // The fractions are exact in binary, as the written JSON is compared for equality: 0.1 passed
    // through a float would come back changed. The capsule's center puts it at z = 30, well clear
    // of the zone, which ends at z = 2.
    const Case cases[] = {
        {"BoxCollider",
         "zone",
         {{"isTrigger", true}, {"center", {0.0, 0.5, 0.0}}, {"size", {4.0, 1.0, 4.0}}}},
        {"SphereCollider",
         "ball",
         {{"isTrigger", false}, {"center", {0.0, 0.0, 0.0}}, {"radius", 0.25}}},
        {"CapsuleCollider",
         "log",
         {{"isTrigger", false},
          {"center", {0.0, 0.0, 30.0}},
          {"radius", 0.5},
          {"height", 3.0},
          {"direction", 2}}},
        {"Rigidbody",
         "ball",
         {{"isKinematic", false},
          {"mass", 2.5},
          {"linearDamping", 0.5},
          {"angularDamping", 0.25},
          {"freezeRotation", true}}},
    };
    // Built as a scene load does: fields are read before anything wakes.
    Scene& scene = engine.scene();
    scene.BeginLoad();
    Transform* ball = nullptr;
    for (const Case& c : cases) {
        const ClassInfo* info = registry.Find(c.cls);
        ASSERT_NE(info, nullptr) << c.cls;
        // The Rigidbody case finds the ball the sphere case made, so each object gets one journal
        // and a contact is not recorded twice.
        SceneObject* o = scene.Find(c.object);
        if (!o) {
            o = &scene.CreateObject(c.object);
            o->AddComponent<ContactJournal>(journal);
        }
        if (std::string_view(c.object) == "ball") {
            o->transform().SetPosition(Vec3(-4.5f, 0.f, 0.f));
            ball = &o->transform();
        }
        Component& comp = info->Create(*o);
        ASSERT_TRUE(info->ReadFields(comp, c.fields, ctx)) << ctx.error();
        // The whole object is compared, so a field that is written but not listed in the case
        // fails as well.
        EXPECT_EQ(info->WriteFields(comp, ctx), c.fields) << c.cls;
    }
    scene.EndLoad();
    ASSERT_NE(registry.Find("Collider"), nullptr);
    EXPECT_TRUE(registry.Find("Collider")->abstract());

    auto& body = *ball->object().GetComponent<Rigidbody>();
    EXPECT_EQ(body.mass, 2.5f);
    // The ball has 2.25 m to go at roughly 0.1 m a step, slowing as it is damped: some 25 steps.
    // The loop stops at the first contact so that the position read below belongs to it, and its
    // limit of 200 ends a run in which none comes.
    body.SetVelocity(Vec3(5.f, 0.f, 0.f));
    // The zone's edge is at x = -2: the ball (radius 0.25, damped) touches it
    // when its centre passes x = -2.25.
    for (int i = 0; i < 200 && journal.empty(); ++i)
        Steps(1);
    EXPECT_THAT(Take(), ElementsAre("zone enter ball", "ball enter zone"));
    EXPECT_NEAR(ball->position().x, -2.25f, 0.1f);
}

TEST_F(PhysicsRegistration, FieldsWrittenThroughTheRegistryOnAStandingColliderReachBox2D) {
    // As the driver's field writes and template copies do, on colliders that
    // have stood still in the world: each write makes the shape cover x = 2.
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    FieldContext ctx;
    ctx.registry = &registry;
    // Reaches 0.5 m along its direction, short of x = 2 either way. The cast relies on the case
    // naming CapsuleCollider.
    const auto thinCapsule = [](Component& c, int direction) {
        auto& capsule = static_cast<CapsuleCollider&>(c);
        capsule.radius = 0.2f;
        capsule.height = 1.f;
        capsule.direction = direction;
    };
    const struct {
        const char* cls;
        const char* field;
        Json value;
        std::function<void(Component&)> setup;
    } cases[] = {
        {"SphereCollider", "radius", 3.0, nullptr},
        {"SphereCollider", "center", {2.0, 0.0, 0.0}, nullptr},
        {"BoxCollider", "size", {5.0, 1.0, 1.0}, nullptr},
        {"CapsuleCollider", "direction", 0,
         [&](Component& c) {
             // The height is set after this call, which would put it back to 1. Turned to lie
             // along x, 5 m reach x = 2.5.
             thinCapsule(c, 1);
             static_cast<CapsuleCollider&>(c).height = 5.f; // upright: a circle of 0.2 m
         }},
        {"CapsuleCollider", "height", 5.0, [&](Component& c) { thinCapsule(c, 0); }},
    };
    std::vector<Handle<Collider>> found;
    auto covered = [&](float x) {
        world.OverlapSphere(Vec3(x, 0.f, 0.f), 0.05f, kAllLayers, found);
        return !found.empty();
    };
    for (const auto& c : cases) {
        const ClassInfo* info = registry.Find(c.cls);
        ASSERT_NE(info, nullptr);
        SceneObject& o = Object("shape", Vec3(0.f));
        Component& comp = info->Create(o);
        if (c.setup) c.setup(comp);
        // Lets the collider join and the setup values settle, so that only the field write below
        // can explain a change.
        Steps(3);
        ASSERT_FALSE(covered(2.f)) << c.cls << "." << c.field;
        ASSERT_TRUE(info->ReadField(comp, c.field, c.value, ctx)) << ctx.error();
        Steps(1);
        EXPECT_TRUE(covered(2.f)) << c.cls << "." << c.field;
        // Left in place, this shape would still cover x = 2 and fail the next case's check before
        // its write.
        engine.scene().DestroyImmediate(o);
    }

    // A copy of the fields onto a standing collider, as a template copy makes.
    SceneObject& from = Object("from", Vec3(0.f));
    // Switched off before its collider is added: a radius of 3 at the origin would itself cover x
    // = 2.
    from.SetActive(false);
    from.AddComponent<SphereCollider>().radius = 3.f;
    SceneObject& to = Object("to", Vec3(0.f));
    auto& target = to.AddComponent<SphereCollider>();
    Steps(2);
    ASSERT_FALSE(covered(2.f));
    // Source and target share one scene, so references map to themselves.
    struct SameTree : CopyContext {
        using CopyContext::CopyContext;
        SceneObject* MapObject(SceneObject* original) const override { return original; }
        Component* MapComponent(Component* original) const override { return original; }
    } copy(registry);
    registry.Find("SphereCollider")->CopyFields(*from.GetComponent<SphereCollider>(), target, copy);
    Steps(1);
    EXPECT_TRUE(covered(2.f));
}

} // namespace
} // namespace platform::test
