#pragma once
// The character's playing field with real harvester cars: the character test
// kit's scene (player, stick, cameras, leave-car button), a tween service, and
// cars built the way a scene file builds them: a kinematic body, a harvesting
// animator whose clip calls Attack half-way, the car's attack controller, seat,
// camera centre and leave point, an entry volume with its ring, and two front
// wheels.

#include "game/character/tests/CharacterTestKit.h"
#include "game/vehicles/CarSettingTrigger.h"
#include "game/vehicles/CarStateMachine.h"
#include "game/vehicles/VehiclesRegistration.h"
#include "game/vehicles/WheelRotator.h"

#include "platform/physics/BoxCollider.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

#include <memory>

namespace game::testing {

struct CarParts {
    CarStateMachine* car = nullptr;
    CarSettingTrigger* trigger = nullptr;
    WheelRotator* wheels = nullptr;
    platform::Animator* animator = nullptr;
    CharacterAttackController* attack = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::Image* ring = nullptr;
    platform::Transform* seat = nullptr;
    platform::Transform* centre = nullptr;
    platform::Transform* leave = nullptr;
    platform::Transform* wheel[2] = {nullptr, nullptr};

    platform::Transform& transform() const { return car->transform(); }
};

// One looping "Harvest" clip of 0.5 s whose hit moment (a quarter in) calls Attack.
inline platform::AnimatorController HarvestController() {
    platform::AnimatorController c;
    c.states = {{"Harvest", 0.5f, true, 1.f, {{0.25f, "Attack"}}, {}}};
    c.defaultState = "Harvest";
    return c;
}

struct CarWorld {
    // Car speeds: 2 rad/s of turn, 250 x 0.02 = 5 m/s at full push.
    static constexpr float kCarSpeed = 250.f;
    static constexpr float kCarTurn = 2.f;
    static constexpr float kEntryRadius = 2.f;
    // The car's body is on a layer the player does not touch (the seated player
    // sits inside it); its entry volume stays on the player's layer.
    static constexpr int kCarLayer = 12;

    platform::TweenService* tweens = nullptr;
    platform::AnimatorController harvest = HarvestController();
    CharacterConfigurations carSpeeds;
    std::unique_ptr<CharacterScene> scene;

    // `addToGame` as in CharacterScene: systems under the Game state.
    explicit CarWorld(const std::function<void(platform::SceneObject&)>& addToGame = {}) {
        carSpeeds.Speed = kCarSpeed;
        carSpeeds.SpeedRotate = kCarTurn;
        scene = std::make_unique<CharacterScene>(
            100.f, 2.f, [this, addToGame](platform::SceneObject& game) {
                // Added inside the load, so that everything wakes with it.
                tweens = &game.engine().AddService<platform::TweenService>(game.engine());
                if (addToGame) addToGame(game);
            });
        platform::LayerMatrix layers = scene->physics->layerMatrix();
        layers.Set(kCarLayer, 0, false);
        scene->physics->SetLayerMatrix(layers);
    }

    CharacterScene& s() { return *scene; }

    // A car standing at `at` facing +Z that harvests `kind`, switched on unless
    // `active` is false. Its Start runs in the next frame.
    CarParts AddCar(platform::Vec3 at, Corvane::AttackType kind = Corvane::AttackType::Wood,
                    bool active = true, const std::string& name = "Car") {
        using namespace platform;
        Scene& sc = s().engine.scene();
        sc.BeginLoad();
        CarParts p;
        auto& o = sc.CreateObject(name);
        o.SetActive(active);
        o.SetLayer(kCarLayer);
        o.transform().SetPosition(at);
        p.body = &o.AddComponent<Rigidbody>();
        p.body->isKinematic = true;
        p.body->freezeRotation = true;
        o.AddComponent<BoxCollider>().size = Vec3(1.5f, 1.f, 2.5f);
        p.animator = &o.AddComponent<Animator>();
        p.animator->controller = AssetRef<AnimatorController>(&harvest);
        p.attack = &o.AddComponent<CharacterAttackController>();
        p.attack->isCustomDamage = true;
        p.attack->customDamage = 7;
        p.attack->isCustomDamageType = true;
        p.attack->damageType = kind;
        p.attack->attackMask = 1u << kResourceLayer;
        p.attack->attackRadius = 2.f;
        p.car = &o.AddComponent<CarStateMachine>();
        p.car->carAnimation = p.animator->handleAs<Animator>();
        p.car->button = s().leaveButton->object().handle();
        p.car->characterConfigurations = AssetRef<CharacterConfigurations>(&carSpeeds);
        p.car->carRb = p.body->handleAs<Rigidbody>();
        p.car->joystick = s().joystick->handleAs<Joystick>();
        p.seat = &sc.CreateObject("Seat", &o.transform()).transform();
        p.seat->SetLocalPosition({0.f, 1.f, 0.f});
        p.centre = &sc.CreateObject("CameraCenter", &o.transform()).transform();
        p.leave = &sc.CreateObject("Leave", &o.transform()).transform();
        p.leave->SetLocalPosition({-4.f, 0.f, 0.f});
        p.leave->SetLocalEulerAngles({0.f, 180.f, 0.f});
        p.car->characterSitPosition = p.seat->object().handle();
        p.car->cameraCenter = p.centre->object().handle();
        p.car->leavePosition = p.leave->object().handle();
        p.attack->attachTransform = p.centre->object().handle();

        p.wheels = &o.AddComponent<WheelRotator>();
        for (int i = 0; i < 2; ++i) {
            p.wheel[i] = &sc.CreateObject(i == 0 ? "WheelL" : "WheelR", &o.transform()).transform();
            p.wheel[i]->SetLocalPosition({i == 0 ? -0.7f : 0.7f, 0.3f, 1.f});
            p.wheels->FrontWheels.push_back(p.wheel[i]->object().handle());
        }
        p.wheels->joystick = s().joystick->handleAs<Joystick>();
        p.wheels->speed = 1.f;
        p.wheels->tiltAngleY = 30.f;
        p.wheels->smooth = 90.f;

        auto& volume = sc.CreateObject("Entry", &o.transform());
        auto& shape = volume.AddComponent<SphereCollider>();
        shape.isTrigger = true;
        shape.radius = kEntryRadius;
        auto& ringObject = sc.CreateObject("Ring", &volume.transform());
        p.ring = &ringObject.AddComponent<Image>();
        p.trigger = &volume.AddComponent<CarSettingTrigger>();
        p.trigger->carStateMachine = p.car->handleAs<CarStateMachine>();
        p.trigger->slider = p.ring->handleAs<Image>();
        p.trigger->images = {p.ring->handleAs<Image>()};
        sc.EndLoad();
        return p;
    }

    // Frames of `dt` (each with one physics step at the default) for `seconds`.
    void Run(float seconds, float dt = kStep) {
        for (float t = 0.f; t < seconds - 1e-4f; t += dt)
            s().Frame(dt);
    }

    // Puts the player on foot at `at` (a teleport of its dynamic body).
    void PlacePlayer(platform::Vec3 at) { s().body->transform().SetPosition(at); }
    bool Seated(const CarParts& p) {
        return &s().MainState() == s().character->carState() && p.car->CarEnable();
    }
};

inline float Yaw(const platform::Transform& t) {
    const platform::Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

} // namespace game::testing
