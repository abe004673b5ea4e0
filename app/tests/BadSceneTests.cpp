// Scene files with values the engine's libraries and checks cannot take: each is
// refused when it loads, with a message naming the file, object, component and
// field, and the program goes on. With every module's components registered.

#include "app/GameOptions.h"
#include "app/Registration.h"

#include "platform/core/Engine.h"
#include "platform/prefs/tests/TempDirectory.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace app::test {
namespace {

// Loads small scene texts into a real engine and checks the result: out-of-range values are
// refused with an exact reason, and comparable values inside the limits load and run. The fixture
// registers the game's components and services, and its Load method takes a text through parsing
// and then the scene loader, so a refusal can come from either stage. Tests share one engine scene
// across their loads, so a refused text must leave no root object behind or it would disturb the
// checks that follow.
class BadScenes : public ::testing::Test {
protected:
    BadScenes() {
        RegisterComponents(registry);
        AddEngineServices(engine, dir.path());
        engine.log().SetQuiet(true);
    }

    // Parses and loads `text` as the file "scenes/bad.json".
    platform::LoadResult Load(const std::string& text) {
        platform::Json doc;
        // A parse failure returns here, before a loader exists, so syntax, number overflow and
        // nesting depth are reported ahead of component checks.
        if (auto r = platform::ParseJson(text, "scenes/bad.json", doc); !r) return r;
        const platform::SceneLoader loader(registry, nullptr, nullptr);
        // The raw text goes in beside the parsed document, and the expected messages from this
        // stage carry a line number, as in "scenes/bad.json:1:".
        return loader.Load(engine.scene(), doc, "scenes/bad.json", &text);
    }

    // Declared before the engine, so it is destroyed after it: the engine's services were given
    // this path.
    platform::test::TempDirectory dir;
    platform::ComponentRegistry registry;
    platform::Engine engine;
};

// One object with one component and its fields.
std::string One(const std::string& component, const std::string& fields,
                const std::string& extra = "") {
    // The fields argument is pasted in as raw JSON, so it must be a complete object.
    // One("Rigidbody", {"mass": -2}) gives an object "Thing" whose single component has the type
    // "Rigidbody" and those fields.
    return R"({"objects": [{"name": "Thing")" + extra + R"(, "components": [{"type": ")" +
           component + R"(", "fields": )" + fields + "}]}]}";
}

TEST_F(BadScenes, EachIsRefusedWithAMessageNamingWhereAndWhy) {
    struct Case {
        std::string text;
        const char* message;
    };
    // In the case that uses this, the first bracket stands at column 22 and is level 2, since the
    // root object is level 1. Level 513, the first past the limit of 512, is therefore at column
    // 22 + 511 = 533, the column the message must name.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The limits work at different stages. 1e400 overflows a double, so parsing stops; 1e39 fits a
    // double but not a float, so the field is refused; 1e30 fits a float but lies beyond the
    // 100000 m world limit. In the nested case the product of the scales would be 1e40, yet the
    // message names the outer "Huge", whose own 1e20 is already too far.
    const Case cases[] = {
        // Parsing.
        {R"({"objects": [], "x": 1e400})",
         "scenes/bad.json:1:22: malformed JSON: number overflow parsing '1e400'"},
        {R"({"objects": [], "x": )" + deep + R"(, "y": 1})",
         "scenes/bad.json:1:533: malformed JSON: lists and objects nest deeper than 512 levels"},
        {One("Rigidbody", R"({"mass": 1e39})"),
         R"(component "Rigidbody", field "mass": 1e+39 is too large (a float holds at most)"},
        // Box2D's preconditions.
        {One("Rigidbody", R"({"linearDamping": -1})"),
         R"(scenes/bad.json:1: object "Thing", component "Rigidbody", field "linearDamping": -1 )"
         R"(must be 0 or more)"},
        {One("Rigidbody", R"({"angularDamping": -0.5})"), R"("angularDamping": -0.5 must be 0)"},
        {One("Rigidbody", R"({"mass": -2})"), R"("mass": -2 must be from 0 to 1000000000)"},
        {One("SphereCollider", R"({"radius": 1e30})"),
         R"(component "SphereCollider": its outline on the ground reaches 1e+30 m, beyond 100000)"},
        {One("SphereCollider", R"({"radius": -1})"), R"("radius": -1 must be 0 or more)"},
        {One("BoxCollider", R"({"size": [1, 1, -3]})"), R"("size[2]": -3 must be 0 or more)"},
        {One("CapsuleCollider", R"({"direction": 3})"), R"("direction": 3 must be from 0 to 2)"},
        {R"({"objects": [{"name": "Far", "position": [1e30, 0, 0]}]})",
         R"(scenes/bad.json:1: object "Far": its position or scale in the world (1e+30) is beyond)"},
        {R"({"objects": [{"name": "Huge", "scale": [1e20, 1, 1], "children": [
            {"name": "Inner", "scale": [1e20, 1, 1]}]}]})",
         R"(object "Huge": its position or scale in the world (1e+20) is beyond)"},
        {R"({"objects": [{"name": "Two", "components": [{"type": "Rigidbody"},
            {"type": "Rigidbody"}]}]})",
         R"(object "Two", component "Rigidbody": an object has at most one Rigidbody)"},
        // Interface, camera, navigation, animation, tweens.
        {One("Canvas", R"({"scaleMode": "ScaleWithScreenSize", "referenceResolution": [0, 0]})"),
         R"(component "Canvas", field "referenceResolution[0]": 0 must be more than 0)"},
        {One("Camera", R"({"fieldOfView": 0})"), R"("fieldOfView": 0 must be more than 0)"},
        {One("Camera", R"({"nearClipPlane": 10, "farClipPlane": 5})"),
         R"(component "Camera", field "farClipPlane": 5 must be more than nearClipPlane (10))"},
        {One("NavAgent", R"({"radius": -1})"), R"("radius": -1 must be 0 or more)"},
        {One("Animator", R"({"speed": 1e6})"), R"("speed": 1000000 must be from -100 to 100)"},
        {One("EnableEffect", R"({"amountRotate": 0})"),
         R"("amountRotate": 0 must be 1 or more, or -1 (for ever))"},
        {One("EnableEffect", R"({"amountRotate": -1, "rotationDuration": 0})"),
         R"("amountRotate": -1 (for ever) needs a rotationDuration above 0)"},
        {One("TemporaryMonoPooled", R"({"timer": -1})"), R"("timer": -1 must be 0 or more)"},
        {One("CharacterAttackController", R"({"attackRadius": -0.5})"),
         R"("attackRadius": -0.5 must be 0 or more)"},
        // Fields that must be set, whether the file writes them or not.
        {R"({"objects": [{"name": "Cams", "components": [{"type": "CameraController"}]}]})",
         R"(component "CameraController", field "cameraConfigurations": must hold at least one)"},
        {R"({"objects": [{"name": "Sys", "components": [{"type": "CharacterControllerSystem"}]}]})",
         R"(component "CharacterControllerSystem", field "characterConfigurations": must be set)"},
    };
    for (const Case& c : cases) {
        // Cut short because the deeply nested case is over 200,000 characters long.
        SCOPED_TRACE(c.text.substr(0, 200));
        const platform::LoadResult r = Load(c.text);
        // Fatal on purpose: a text that loaded would leave objects in the shared scene and make
        // later cases fail on their root count.
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        EXPECT_EQ(engine.scene().roots().size(), 0u) << "a refused file leaves nothing behind";
    }
}

TEST_F(BadScenes, ASolidColliderTooFarFromItsBodyForItsSizeIsRefusedAndANearOneLoads) {
    const auto scene = [](const char* center) {
        return std::string(R"({"objects": [{"name": "Cart", "components": [
            {"type": "Rigidbody"},
            {"type": "SphereCollider", "fields": {"radius": 0.01, "center": )") +
               center + "}}]}]}";
    };
    // With a radius of 0.01 m the limit is 256 x 0.01 = 2.56 m, so a centre 100 m away is far
    // outside it.
    const platform::LoadResult far = Load(scene("[100, 0, 0]"));
    ASSERT_FALSE(far.ok());
    EXPECT_NE(far.error.find(R"(object "Cart", component "SphereCollider": a solid collider 100 m )"
                             R"(from its rigid body's origin (on "Cart") must be within 256 times )"
                             R"(its size (0.01 m))"),
              std::string::npos)
        << far.error;
    // 2 m is 200 times the size, under the limit of 256. This loads into the same scene that
    // refused the first cart.
    ASSERT_TRUE(Load(scene("[2, 0, 0]")));
    for (int i = 0; i < 2; ++i) // Box2D builds and steps the body
        engine.RunFrame(1.f / 60.f);
    // One root means that the refused cart left nothing and the accepted one survived its frames.
    EXPECT_EQ(engine.scene().roots().size(), 1u);
}

TEST_F(BadScenes, TheSameValuesInRangeLoadAndRun) {
    // Several values sit on their limits: damping 0, mass 1e9, and a sphere whose edge reaches
    // 99000 + 1000 = 100000 m along an axis. The far plane, 0.02, is just above the near plane,
    // 0.01.
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Body", "position": [99000, 0, -99000], "components": [
            {"type": "Rigidbody", "fields": {"linearDamping": 0, "mass": 1e9}},
            {"type": "SphereCollider", "fields": {"radius": 1000}}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "fields": {
            "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]}}]},
        {"name": "Eye", "components": [{"type": "Camera", "fields": {
            "fieldOfView": 179, "nearClipPlane": 0.01, "farClipPlane": 0.02}}]}]})"));
    // Loading alone would not show that the physics and the other systems accept these values, so
    // two frames run with them.
    for (int i = 0; i < 2; ++i)
        engine.RunFrame(1.f / 60.f);
}

} // namespace
} // namespace app::test
