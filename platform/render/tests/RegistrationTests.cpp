/*
 * Checks the render components through the registry, by class name and JSON, the way a scene file
 * reaches them. The first test creates a component for each table entry, reads its fields, writes
 * them back and compares the two documents, then looks at a few C++ members directly. The second
 * gives a shape name that does not exist and checks the error text and the untouched component.
 * RegisterRenderComponents has to run before any class is looked up.
 */
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/RenderRegistration.h"

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Case {
    // Serves both as the registry key and as the name of the scene object that carries the
    // component.
    const char* className;
    const char* fields; // JSON as a scene file writes it
};

// A class may appear more than once to cover optional fields: the second DirectionalLight adds
// groundAmbient, the second FigureRenderer hair and hat.
const Case kCases[] = {
    {"MeshRenderer",
     R"({"shape": "Capsule", "size": [0.6, 1.8, 0.6], "offset": [0, 0.9, 0], "color": [0.2, 0.8, 0.9, 0.5], "static": true})"},
    {"ModelRenderer",
     R"({"model": "WheatTuft", "scale": [2, 1, 2], "offset": [0, 0, 0.5], "tint": [1, 0.5, 1, 1]})"},
    {"DirectionalLight",
     R"({"color": [1, 0.9, 0.8], "intensity": 1.25, "ambient": [0.3, 0.3, 0.35]})"},
    {"ProceduralMotion",
     R"({"walkStates": ["Run", "Walk"], "bobHeight": 0.05, "stepsPerPlay": 4, "attackStates": ["Chop"], "swingAngle": 70, "swingAxis": [0, 0, 1], "hitTime": 0.35, "strideAngle": 25, "armSwingAngle": 15, "cheerStates": ["Happy"], "hopHeight": 0.1, "hopsPerPlay": 3, "cheerArmAngle": 120})"},
    {"FigureRenderer",
     R"({"scale": [1.1, 1, 1.1], "offset": [0, 0.1, 0], "skin": [1, 0.8, 0.6, 1], "shirt": [0.2, 0.4, 0.9, 1], "trousers": [0.2, 0.2, 0.3, 1], "headScale": 1.2, "toolRotation": [90, 0, 0], "static": false})"},
    {"PartsRenderer",
     R"({"parts": [{"shape": "Prism", "offset": [0, 3, 0], "size": [5, 1.5, 5], "rotation": [0, 90, 0], "color": [0.75, 0.25, 0.25, 1]}], "packedShapes": ["Box", "Hip"], "packed": [0, 1, 0, 4, 2, 4, 0, 0, 0, 1, 1, 1, 1, 0, 2.5, 0, 4, 1, 4, 0, 0, 0, 0.5, 0.5, 0.5, 1], "scale": [1, 1, 1], "copies": [1, 0, 2, 1, -3, 0, 4, 1.5], "static": true})"},
    {"FigureRenderer",
     R"({"skin": [1, 0.8, 0.6, 1], "shirt": [0.2, 0.4, 0.9, 1], "trousers": [0.2, 0.2, 0.3, 1], "hair": [0.3, 0.2, 0.1, 1], "hat": [0.9, 0.3, 0.2, 1]})"},
    {"DirectionalLight",
     R"({"color": [1, 0.9, 0.8], "intensity": 0.8, "ambient": [0.5, 0.5, 0.6], "groundAmbient": [0.3, 0.3, 0.25]})"},
    {"BlobShadow",
     R"({"radius": 0.6, "strength": 0.35, "offset": [0, 0, 0.2], "color": [0.1, 0, 0.2, 1], "static": true})"},
};

} // namespace

TEST(RenderRegistration, EveryFieldRoundTripsThroughTheRegistry) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    Engine engine;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.className);
        const ClassInfo* info = registry.Find(c.className);
        ASSERT_NE(info, nullptr);
        Component& made = info->Create(engine.scene().CreateObject(c.className));
        FieldContext ctx;
        ctx.registry = &registry;
        const Json in = Json::parse(c.fields);
        // An unknown field name makes the read fail, so a field listed above but not registered
        // stops the test here.
        ASSERT_TRUE(info->ReadFields(made, in, ctx)) << ctx.error();
        const Json out = info->WriteFields(made, ctx);
        // Walks the input, not the output, because the output also holds fields the entry leaves
        // out, at their default values.
        for (const auto& [name, value] : in.items()) {
            ASSERT_TRUE(out.contains(name)) << name;
            if (value.is_array()) {
                for (std::size_t i = 0; i < value.size(); ++i) {
                    // Numbers are compared as floats because 0.6 stored in a float no longer
                    // equals the double parsed from the text. Other elements must match exactly,
                    // including objects such as those in "parts": numbers inside them need to be
                    // ones a float holds exactly, like 0.75 or 1.5, and every member has to be
                    // listed.
                    if (value[i].is_number())
                        EXPECT_NEAR(out[name][i].get<float>(), value[i].get<float>(), 1e-6f)
                            << name;
                    else
                        EXPECT_EQ(out[name][i], value[i]) << name;
                }
            } else if (value.is_number()) {
                EXPECT_NEAR(out[name].get<float>(), value.get<float>(), 1e-6f) << name;
            } else {
                EXPECT_EQ(out[name], value) << name;
            }
        }
        EXPECT_EQ(out.size(), info->FieldNames().size()) << "every registered field is written";
    }
    // A round trip alone would still pass if a name were bound to the wrong member of the same
    // type, so some members are read directly. The lookup by object name is unambiguous since
    // MeshRenderer and ModelRenderer each have one entry.
    auto* mesh = engine.scene().Find("MeshRenderer")->GetComponent<MeshRenderer>();
    EXPECT_EQ(mesh->shape, PrimitiveShape::Capsule);
    EXPECT_EQ(mesh->color.a, 0.5f);
    EXPECT_TRUE(mesh->isStatic) << "every render component takes \"static\"";
    EXPECT_EQ(engine.scene().Find("ModelRenderer")->GetComponent<ModelRenderer>()->model,
              PrimitiveModel::WheatTuft);
}

TEST(RenderRegistration, AnUnknownShapeIsAnErrorListingTheNames) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    Engine engine;
    const ClassInfo* info = registry.Find("MeshRenderer");
    // The cast is valid because this ClassInfo creates exactly a MeshRenderer.
    auto& mesh = static_cast<MeshRenderer&>(info->Create(engine.scene().CreateObject("m")));
    FieldContext ctx;
    EXPECT_FALSE(info->ReadFields(mesh, Json::parse(R"({"shape": "Dodecahedron"})"), ctx));
    EXPECT_NE(ctx.error().find("Dodecahedron"), std::string::npos) << ctx.error();
    EXPECT_NE(ctx.error().find("Capsule"), std::string::npos) << ctx.error();
    // Box is the value from construction: a field is read into a copy that is stored only on
    // success.
    EXPECT_EQ(mesh.shape, PrimitiveShape::Box) << "a failed read changes nothing";
    // Registered as a base that can be found by name but not created.
    EXPECT_TRUE(registry.Find("RenderComponent")->abstract());
}
