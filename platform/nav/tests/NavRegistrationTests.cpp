/*
 * Checks that navigation components created through the registry keep their designer fields, and
 * that they work together once read. Each case is created by class name, filled from JSON and
 * written back for comparison; the same three objects then form a yard that an agent has to cross.
 */
#include "NavFixture.h"

#include "platform/nav/NavRegistration.h"
#include "platform/scene/ComponentRegistry.h"

using namespace platform;
using namespace platform::test;

using NavRegistration = Yard;

TEST_F(NavRegistration, DesignerFieldsRoundTripAndAYardReadFromThemIsWalkable) {
    ComponentRegistry registry;
    RegisterNavComponents(registry);
    EXPECT_TRUE(registry.CheckComplete().empty());
    FieldContext ctx;
    ctx.registry = &registry;

    struct Case {
        const char* cls;
        Json fields;
    };
    // The fractions used, such as 0.375 and 1.75, are exact in binary, so passing through float
    // fields does not upset the equality check. The surface's centre and height put its top at y =
    // 0.
    const Case cases[] = {
        {"NavSurface", {{"center", {0.0, -0.5, 0.0}}, {"size", {40.0, 1.0, 40.0}}}},
        {"NavObstacle",
         {{"shape", "Box"},
          {"center", {0.0, 1.0, 0.0}},
          {"size", {16.0, 2.0, 1.0}},
          {"radius", 0.5},
          {"height", 2.0}}},
        {"NavAgent",
         {{"speed", 3.0},
          {"angularSpeed", 240.0},
          {"acceleration", 20.0},
          {"stoppingDistance", 1.0},
          {"radius", 0.375},
          {"height", 1.75}}},
    };
    std::vector<Component*> made;
    for (const Case& c : cases) {
        const ClassInfo* info = registry.Find(c.cls);
        ASSERT_NE(info, nullptr) << c.cls;
        SceneObject& o = engine.scene().CreateObject(c.cls);
        if (std::string_view(c.cls) == "NavAgent") o.transform().SetPosition({0.f, 0.f, -6.f});
        Component& comp = info->Create(o);
        ASSERT_TRUE(info->ReadFields(comp, c.fields, ctx)) << ctx.error();
        EXPECT_EQ(info->WriteFields(comp, ctx), c.fields) << c.cls;
        made.push_back(&comp);
    }
    // The cast relies on NavAgent being the third case.
    auto& agent = static_cast<NavAgent&>(*made[2]);
    EXPECT_EQ(agent.angularSpeed, 240.f);

    ASSERT_TRUE(nav.Build(engine.scene()).ok);
    ASSERT_TRUE(agent.SetDestination({0.f, 0.f, 6.f}));
    RunUntil(20.f, [&] { return agent.hasArrived(); });
    EXPECT_TRUE(agent.hasArrived());
    // The stopping distance of 1 m, plus 0.1 m of slack.
    EXPECT_LT(Flat(agent.transform().position(), {0.f, 0.f, 6.f}), 1.1f);
}
