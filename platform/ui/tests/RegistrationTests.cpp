/*
 * Checks that the registered interface components can be filled from JSON and written back, and
 * that a layout loaded this way ends up in the right place. RegistryFixture joins an engine, a
 * registry filled by RegisterUiComponents and the context that field reading needs. Its RoundTrip
 * looks a class up by name, reads the fields into a live component and returns what the component
 * writes. One test compares that output with the input; the other uses it to load a scene and then
 * looks at world rectangles.
 */
#include "UiFixture.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;

namespace {
// The context keeps pointers to the registry and the resolver beside it, so the fixture has to
// stay where it was built. The resolver needs the scene, so the engine is declared before it.
struct RegistryFixture {
    Engine engine;
    ComponentRegistry registry;
    ScenePathResolver resolver{engine.scene()};
    FieldContext ctx;
    RegistryFixture() {
        RegisterUiComponents(registry);
        ctx.registry = &registry;
        ctx.objects = &resolver;
    }
    // Reads `fields` into the component, then writes them back.
    Json RoundTrip(Component& c, const char* className, const Json& fields) {
        const ClassInfo* info = registry.Find(className);
        EXPECT_NE(info, nullptr) << className;
        // EXPECT_NE records a failure but carries on, so this return keeps an unknown class name
        // from dereferencing null below.
        if (!info) return {};
        EXPECT_TRUE(info->ReadFields(c, fields, ctx)) << ctx.error();
        return info->WriteFields(c, ctx);
    }
};
} // namespace

TEST(UiRegistration, EveryDesignerFieldSurvivesARoundTrip) {
    RegistryFixture f;
    Scene& scene = f.engine.scene();
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& child = scene.CreateObject("Child", &root.transform());
    struct Case {
        const char* className;
        Component* component;
        const char* fields;
    };
    auto& canvas = root.AddComponent<Canvas>();
    canvas.space = CanvasSpace::World; // a world canvas keeps its fields as read
    // The fractions are sums of powers of two, such as 0.25 and 0.75, so they pass through float
    // unchanged and can be compared exactly; 0.1 could not. Text's fontSize and alignment differ
    // from their defaults, so a field that was skipped would show up.
    const Case cases[] = {
        {"Canvas", &canvas,
         R"({"space": "World", "scaleMode": "ScaleWithScreenSize", "scaleFactor": 2.0,
             "referenceResolution": [720.0, 1280.0], "matchWidthOrHeight": 0.5,
             "sortingOrder": 3})"},
        {"RectTransform", &child.AddComponent<RectTransform>(),
         R"({"anchorMin": [0.0, 0.25], "anchorMax": [1.0, 0.75], "pivot": [0.5, 1.0],
             "sizeDelta": [-20.0, 40.0], "anchoredPosition": [12.0, -8.0]})"},
        {"Image", &child.AddComponent<Image>(),
         R"({"color": [1.0, 0.5, 0.25, 0.75], "picture": "ring", "type": "Filled",
             "fillMethod": "Radial360", "fillOrigin": 2, "fillClockwise": false,
             "fillAmount": 0.25})"},
        {"Text", &child.AddComponent<Text>(),
         R"({"color": [0.0, 0.0, 0.0, 1.0], "text": "Lvl 2", "fontSize": 24.0,
             "alignment": "Left"})"},
        {"Button", &child.AddComponent<Button>(), R"({"interactable": false})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const Json in = Json::parse(c.fields);
        EXPECT_EQ(f.RoundTrip(*c.component, c.className, in), in);
    }
}

// Fields arrive in any order and before the canvas has fitted the screen: the
// anchored position is placed when the rectangle wakes.
TEST(UiRegistration, ALoadedLayoutIsPlacedOnTheFittedScreen) {
    RegistryFixture f;
    // Half the reference resolution in both directions, so the fitted scale is 0.5.
    f.engine.screen() = {540, 960};
    Scene& scene = f.engine.scene();
    scene.BeginLoad();
    SceneObject& root = scene.CreateObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    // Used here just to read the fields in; the JSON it returns is ignored.
    f.RoundTrip(canvas, "Canvas", Json::parse(R"({"scaleMode": "ScaleWithScreenSize",
                                "referenceResolution": [1080.0, 1920.0]})"));
    root.AddComponent<RectTransform>();
    SceneObject& counter = scene.CreateObject("Counter", &root.transform());
    auto& rt = counter.AddComponent<RectTransform>();
    f.RoundTrip(rt, "RectTransform",
                Json::parse(R"({"anchoredPosition": [-20.0, -10.0], "sizeDelta": [100.0, 50.0],
                                "pivot": [1.0, 1.0], "anchorMin": [1.0, 1.0],
                                "anchorMax": [1.0, 1.0]})"));
    // Ending the load wakes the components. Until then the canvas has no fitted size to measure
    // the counter's anchors against.
    scene.EndLoad();
    // The top-right corner (540, 960) plus half of (-20, -10) puts the pivot at (530, 955), and
    // the scaled size of 50 x 25 leads to (480, 930).
    ExpectRect(rt.worldRect(), Vec2(480.f, 930.f), Vec2(50.f, 25.f));
    EXPECT_EQ(rt.anchoredPosition(), Vec2(-20.f, -10.f));
}
