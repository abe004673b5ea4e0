// A car as a scene file writes it: every field read, the checks that a car
// needs its configuration, body, stick and points, and its entry volume's car.

#include "framework/FrameworkRegistration.h"
#include "game/character/CharacterRegistration.h"
#include "game/pooling/tests/GameWorld.h"
#include "game/vehicles/CarSettingTrigger.h"
#include "game/vehicles/CarStateMachine.h"
#include "game/vehicles/VehiclesRegistration.h"
#include "game/vehicles/WheelRotator.h"

#include "platform/anim/AnimRegistration.h"
#include "platform/anim/AnimatorService.h"
#include "platform/input/Input.h"
#include "platform/input/InputRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

// The scene in CarScene mixes types from several of these groups, and the loader can only build
// types that the registry knows. GameWorld gets this function as its constructor argument.
void RegisterCars(platform::ComponentRegistry& r) {
    platform::RegisterInputComponents(r);
    platform::RegisterPhysicsComponents(r);
    platform::RegisterAnimComponents(r);
    Corvane::RegisterFrameworkComponents(r);
    RegisterCharacterComponents(r);
    RegisterVehiclesComponents(r);
}

// Must run before a scene is loaded: Animator::Awake asserts that the engine already holds an
// AnimatorService.
void AddServices(GameWorld& world) {
    world.engine->AddService<platform::Input>();
    world.engine->AddService<platform::PhysicsWorld>();
    world.engine->AddService<platform::AnimatorService>();
}

// The name is the link to the car: kCarFields refers to this asset as "CarSpeeds", and the first
// test expects the 250 to arrive through that reference.
constexpr const char* kSpeeds = R"({"type": "CharacterConfigurations", "name": "CarSpeeds",
    "fields": {"Speed": 250, "SpeedRotate": 2}})";

// Splices carFields in as the whole body of the CarStateMachine's fields, so it must be
// comma-separated pairs without a leading or trailing comma. References are object names joined by
// slashes from a root object: "Car/Blade" is the child Blade of Car.
std::string CarScene(const std::string& carFields) {
    return R"({"objects": [
        {"name": "Stick", "components": [{"type": "Joystick"}]},
        {"name": "LeaveCar", "components": [{"type": "Button"}]},
        {"name": "Car", "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": true}},
            {"type": "Animator"},
            {"type": "CharacterAttackController", "fields": {"isCustomDamage": true,
                "customDamage": 5, "isCustomDamageType": true, "damageType": "Wheat",
                "attachTransform": "Car/Blade", "attackMask": 1024, "attackRadius": 1.8}},
            {"type": "CarStateMachine", "fields": {)" +
           carFields + R"(}},
            {"type": "WheelRotator", "fields": {"FrontWheels": ["Car/WheelL", "Car/WheelR"],
                "joystick": "Stick", "speed": 1.5, "tiltAngleY": 35, "smooth": 120}}],
         "children": [{"name": "Seat"}, {"name": "Camera"}, {"name": "Leave"},
                      {"name": "Blade"}, {"name": "WheelL"}, {"name": "WheelR"},
                      {"name": "Entry", "components": [
                          {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2}},
                          {"type": "CarSettingTrigger", "fields": {"carStateMachine": "Car",
                              "images": ["Car/Entry/Ring"], "slider": "Car/Entry/Ring"}}],
                       "children": [{"name": "Ring", "components": [{"type": "Image"}]}]}]}]})";
}

// No value here contains a comma and the last pair has none after it. The `without` helper below
// finds the end of a pair by its comma and relies on both.
constexpr const char* kCarFields = R"("carAnimation": "Car", "button": "LeaveCar",
    "characterConfigurations": "CarSpeeds", "carRb": "Car", "joystick": "Stick",
    "cameraCenter": "Car/Camera", "characterSitPosition": "Car/Seat",
    "leavePosition": "Car/Leave")";

TEST(CarFiles, ACarLoadsWithItsTriggerWheelsAndKind) {
    GameWorld world{RegisterCars};
    AddServices(world);
    EXPECT_TRUE(world.registry.CheckComplete().empty());
    // The configuration has to be loaded before the scene, because the car's fields refer to it by
    // name.
    ASSERT_TRUE(
        world.files->assets().LoadDocuments({{"car.json", platform::Json::parse(kSpeeds)}}));
    const platform::SceneLoader loader(world.registry, &world.files->assets(),
                                       &world.files->templates());
    const auto r =
        loader.Load(world.scene(), platform::Json::parse(CarScene(kCarFields)), "scenes/car.json");
    ASSERT_TRUE(r.ok()) << r.error;

    auto* car = world.scene().FindComponent<CarStateMachine>();
    ASSERT_NE(car, nullptr);
    // Nothing in kCarFields sets this field. Only the trigger names its car, so the link back must
    // come from the trigger's side.
    EXPECT_EQ(car->carSettingTrigger.get(), world.scene().FindComponent<CarSettingTrigger>())
        << "the volume registered itself when it woke";
    EXPECT_EQ(car->characterConfigurations->Speed, 250.f);
    // The kind is not written in the car's own fields either: the damageType "Wheat" of the
    // CharacterAttackController on the same object decides it.
    EXPECT_EQ(car->PointerType(), PointerType::CarPointer_Wheat);
    EXPECT_EQ(car->CharacterSitPosition().object().name(), "Seat");
    EXPECT_EQ(car->CameraCenter().object().name(), "Camera");
    EXPECT_EQ(car->LeavePosition().object().name(), "Leave");
    const auto* wheels = world.scene().FindComponent<WheelRotator>();
    ASSERT_NE(wheels, nullptr);
    EXPECT_EQ(wheels->FrontWheels.size(), 2u);
    EXPECT_FLOAT_EQ(wheels->tiltAngleY, 35.f);
    EXPECT_FLOAT_EQ(wheels->smooth, 120.f);
    const auto* trigger = world.scene().FindComponent<CarSettingTrigger>();
    ASSERT_EQ(trigger->images.size(), 1u);
    // The scene does not write an enabled value for the Ring image, so the false seen here comes
    // from the trigger that lists it.
    EXPECT_FALSE(trigger->images[0]->enabled()) << "hidden when it woke";
}

// Each pass leaves out one field of an otherwise complete car, so a refusal can only be due to
// that field. carAnimation and button are not tried here.
TEST(CarFiles, ACarWithoutWhatItNeedsIsRefusedByName) {
    struct Missing {
        const char* field;
        std::string fields;
    };
    const std::string all = kCarFields;
    // The name must be one of the keys in kCarFields, since a failed search is not handled.
    auto without = [&all](const std::string& name) {
        // Drops `"name": "value"` and the comma after it or before it.
        std::string out = all;
        // The quotes are part of the search, so a key matches only as a whole word and not as a
        // piece of a longer one.
        const std::size_t at = out.find("\"" + name + "\"");
        std::size_t end = out.find(',', at);
        // Only the last pair, leavePosition, has no comma after it. The text is then cut at the
        // comma before it, so it ends with the characterSitPosition pair.
        if (end == std::string::npos) {
            const std::size_t comma = out.rfind(',', at);
            return out.substr(0, comma);
        }
        // The count includes the comma: dropping carRb joins the comma after "CarSpeeds" to the
        // space before "joystick", which is still valid JSON.
        return out.erase(at, end + 1 - at);
    };
    for (const char* field : {"characterConfigurations", "carRb", "joystick", "cameraCenter",
                              "characterSitPosition", "leavePosition"}) {
        SCOPED_TRACE(field);
        // A new world for each field keeps objects and assets of an earlier load out of the next
        // one.
        GameWorld world{RegisterCars};
        AddServices(world);
        ASSERT_TRUE(
            world.files->assets().LoadDocuments({{"car.json", platform::Json::parse(kSpeeds)}}));
        const platform::SceneLoader loader(world.registry, &world.files->assets(),
                                           &world.files->templates());
        const auto r = loader.Load(world.scene(), platform::Json::parse(CarScene(without(field))),
                                   "scenes/car.json");
        EXPECT_FALSE(r.ok());
        // The message must contain the field's name, so that whoever wrote the scene can tell
        // which reference is absent. EXPECT rather than ASSERT lets the remaining fields be tried
        // after a failure.
        EXPECT_NE(r.error.find(field), std::string::npos) << r.error;
    }
}

} // namespace
