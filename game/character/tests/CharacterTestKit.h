#pragma once
// A small playing field for the character tests: the engine with its real
// services, Bootstrap with a Game state holding the character, camera and
// weapon systems, a player body with a reach trigger and an attack controller,
// a joystick, two virtual cameras, and helpers to place targets, a car and a
// helper. Shared by the tests and the character benchmark.

#include "game/character/AttackTarget.h"
#include "game/character/CameraController.h"
#include "game/character/CharacterAttackController.h"
#include "game/character/CharacterAttackListener.h"
#include "game/character/CharacterControllerSystem.h"
#include "game/character/CharacterRegistration.h"
#include "game/character/CharacterTrigger.h"
#include "game/character/HelperStateMachine.h"
#include "game/character/ICar.h"
#include "game/character/IDamageable.h"
#include "game/character/WeaponSystem.h"
#include "game/testing/FreshPlayerInstaller.h"

#include "framework/Bootstrap.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/InjectionsInstaller.h"
#include "framework/Installer.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorService.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/Button.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

inline constexpr int kResourceLayer = 8;
inline constexpr float kStep = 0.02f; // the engine's default physics step

// A damageable that notes every hit it takes.
class RecordingDamageable : public platform::Component, public IDamageable {
public:
    struct Hit {
        float damage;
        platform::Transform* attacker;
        HelperStateMachine* helper;
    };
    std::vector<Hit> hits;

    DamageableType GetDamageableType() const override { return DamageableType::Resource; }
    void TakeDamage(float damage, platform::Transform& attackableTransform) override {
        hits.push_back({damage, &attackableTransform, nullptr});
    }
    void TakeDamage(float damage, platform::Transform& attackableTransform,
                    HelperStateMachine& helperStateMachine) override {
        hits.push_back({damage, &attackableTransform, &helperStateMachine});
    }
};

// A helper with a fixed strike damage.
class TestHelper : public HelperStateMachine {
public:
    float damage = 0.f;
    float CurrentHelperDamage() const override { return damage; }
};

// A stand-in car with a seat, a camera centre and a leave point below it, for
// tests of other modules that only need the player seated somewhere (the real
// car, with its own rules, is game/vehicles' CarStateMachine, tested there).
// It notes when it starts and stops and counts the ticks of its machine;
// stopping puts it back at its start point.
class TestCar : public ICar {
public:
    std::vector<bool> activeCalls;
    int stateTicks = 0;
    platform::Vec3 startPosition{0.f};
    platform::Transform* seat = nullptr;
    platform::Transform* centre = nullptr;
    platform::Transform* leave = nullptr;

    void SetActiveClass(bool activeClass) override {
        activeCalls.push_back(activeClass);
        if (!activeClass) transform().SetPosition(startPosition);
    }
    void StateTick() override { ++stateTicks; }
    platform::Transform& CharacterSitPosition() override { return *seat; }
    platform::Transform& CameraCenter() override { return *centre; }
    platform::Transform& LeavePosition() override { return *leave; }
};

// Bool parameters for every animation type and two states whose attack clip
// calls "Attack" half-way.
inline platform::AnimatorController CharacterController() {
    using namespace platform;
    AnimatorController c;
    for (const auto& entry : kCharacterAnimationTypeNames)
        c.parameters.push_back({std::string(entry.name), AnimatorParameterType::Bool});
    AnimatorState idle{"Idle", 1.f, true, 1.f, {}, {}};
    idle.transitions.push_back({"WoodenAttack", {{AnimatorConditionMode::If, "WoodenAttack"}}});
    AnimatorState swing{"WoodenAttack", 0.5f, true, 1.f, {{0.25f, "Attack"}}, {}};
    swing.transitions.push_back({"Idle", {{AnimatorConditionMode::IfNot, "WoodenAttack"}}});
    c.states = {idle, swing};
    c.defaultState = "Idle";
    return c;
}

struct CharacterScene {
    platform::ComponentRegistry registry;
    platform::Engine engine;
    platform::AnimatorController animatorController = CharacterController();
    Corvane::GameConfig gameConfig;
    CharacterConfigurations movement;
    std::vector<std::unique_ptr<WeaponPlayerDamageConfiguration>> damageEntries;

    platform::Input* input = nullptr;
    platform::PhysicsWorld* physics = nullptr;
    platform::CameraService* cameraService = nullptr;
    platform::SceneFiles* files = nullptr;

    Corvane::Bootstrap* bootstrap = nullptr;
    FreshPlayerInstaller* playerInstaller = nullptr;
    CharacterControllerSystem* character = nullptr;
    CameraController* cameras = nullptr;
    WeaponSystem* weapons = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::Animator* animator = nullptr;
    CharacterAttackListener* listener = nullptr;
    CharacterAttackController* attacker = nullptr;
    CharacterTrigger* trigger = nullptr;
    platform::Joystick* joystick = nullptr;
    platform::Button* leaveButton = nullptr;
    platform::VirtualCamera* defaultCamera = nullptr;
    platform::VirtualCamera* carCamera = nullptr;
    platform::SceneObject* hand = nullptr;

    // `addToGame` runs inside the scene load, before the start-up frame, with the
    // Game state's object: other modules' tests add their systems and objects there.
    explicit CharacterScene(
        float speed = 100.f, float speedRotate = 2.f,
        const std::function<void(platform::SceneObject& game)>& addToGame = {}) {
        platform::RegisterAnimComponents(registry);
        RegisterCharacterComponents(registry);
        input = &engine.AddService<platform::Input>();
        physics = &engine.AddService<platform::PhysicsWorld>();
        cameraService = &engine.AddService<platform::CameraService>();
        auto& animators = engine.AddService<platform::AnimatorService>();
        RegisterCharacterAnimationEvents(animators.eventMethods());
        files = &engine.AddService<platform::SceneFiles>(registry, "");
        LoadToolTemplates();
        movement.Speed = speed;
        movement.SpeedRotate = speedRotate;
        Build(addToGame);
    }

    // Three tools, each with damage entries base, +1, +2 (wood 10/20/30,
    // stone 11/21/31, wheat 12/22/32).
    void LoadToolTemplates() {
        std::vector<platform::TemplateLibrary::Source> sources;
        for (const char* name : {"Axe", "Pick", "Sickle"}) {
            platform::TemplateLibrary::Source source;
            source.name = name;
            source.file = std::string("templates/") + name + ".json";
            source.document =
                platform::Json::parse(std::string(R"({"object": {"name": ")") + name + R"("}})");
            sources.push_back(std::move(source));
        }
        const platform::LoadResult r = files->templates().LoadDocuments(std::move(sources));
        PLATFORM_ASSERT(static_cast<bool>(r), "the tool templates of the character scene load");
    }

    WeaponConfiguration Tool(Corvane::AttackType kind, const char* templateName, int base) {
        WeaponConfiguration w;
        w.level = kind;
        w.weapon = platform::TemplateRef(files->templates().FindTemplate(templateName));
        for (int level = 0; level < 3; ++level) {
            auto entry = std::make_unique<WeaponPlayerDamageConfiguration>();
            entry->damage = base + 10 * level;
            w.Damage.emplace_back(entry.get());
            damageEntries.push_back(std::move(entry));
        }
        return w;
    }

    void Build(const std::function<void(platform::SceneObject& game)>& addToGame) {
        using namespace platform;
        Scene& scene = engine.scene();
        scene.BeginLoad();
        auto& root = scene.CreateObject("Bootstrap");
        bootstrap = &root.AddComponent<Corvane::Bootstrap>();
        bootstrap->config = AssetRef<Corvane::GameConfig>(&gameConfig);
        auto& states = root.AddComponent<Corvane::GameStateInstaller>();
        states.firstGameState = Corvane::GameStateID::Game;
        playerInstaller = &root.AddComponent<FreshPlayerInstaller>();
        root.AddComponent<Corvane::InjectionsInstaller>();

        joystick = &scene.CreateObject("Joystick").AddComponent<Joystick>();
        leaveButton = &scene.CreateObject("LeaveCar").AddComponent<Button>();

        auto& player = scene.CreateObject("Player");
        body = &player.AddComponent<Rigidbody>();
        body->linearDamping = 0.f;
        player.AddComponent<SphereCollider>().radius = 0.4f;
        animator = &player.AddComponent<Animator>();
        animator->controller = AssetRef<AnimatorController>(&animatorController);
        attacker = &player.AddComponent<CharacterAttackController>();
        attacker->attachTransform = player.handle();
        attacker->attackMask = 1u << kResourceLayer;
        attacker->attackRadius = 1.5f;
        trigger = &player.AddComponent<CharacterTrigger>();
        hand = &scene.CreateObject("Hand", &player.transform());
        auto& reach = scene.CreateObject("Reach", &player.transform());
        auto& reachShape = reach.AddComponent<SphereCollider>();
        reachShape.isTrigger = true;
        reachShape.radius = 2.f;
        listener = &reach.AddComponent<CharacterAttackListener>();

        auto& defaultCam = scene.CreateObject("DefaultCamera");
        defaultCamera = &defaultCam.AddComponent<VirtualCamera>();
        auto& carCam = scene.CreateObject("CarCamera");
        carCamera = &carCam.AddComponent<VirtualCamera>();

        auto& game = scene.CreateObject("Game");
        game.AddComponent<Corvane::GameStateComponent>().id = Corvane::GameStateID::Game;
        character = &scene.CreateObject("Character", &game.transform())
                         .AddComponent<CharacterControllerSystem>();
        character->characterAttackListener = listener->handleAs<CharacterAttackListener>();
        character->characterAnimator = animator->handleAs<Animator>();
        character->characterConfigurations = AssetRef<CharacterConfigurations>(&movement);
        character->rigidbody = body->handleAs<Rigidbody>();
        character->joystick = joystick->handleAs<Joystick>();
        character->leaveCarButton = leaveButton->handleAs<Button>();
        trigger->characterControllerSystem = character->handleAs<CharacterControllerSystem>();

        cameras =
            &scene.CreateObject("Cameras", &game.transform()).AddComponent<CameraController>();
        cameras->cameraConfigurations = {
            {CameraType::DefaultCamera, defaultCamera->handleAs<VirtualCamera>()},
            {CameraType::CarCamera, carCamera->handleAs<VirtualCamera>()}};

        weapons = &scene.CreateObject("Weapons", &game.transform()).AddComponent<WeaponSystem>();
        weapons->weaponPosition = hand->handle();
        weapons->weaponConfigurations = {Tool(Corvane::AttackType::Wood, "Axe", 10),
                                         Tool(Corvane::AttackType::Stone, "Pick", 11),
                                         Tool(Corvane::AttackType::Wheat, "Sickle", 12)};
        if (addToGame) addToGame(game);
        scene.EndLoad();
        // The start-up frame: Bootstrap enters Game, the systems build their machines.
        engine.RunFrame(0.f);
    }

    Corvane::PlayerData& player() { return *playerInstaller->record; }

    // A frame of `dt` seconds; returns the number of physics steps it took.
    int Frame(float dt) {
        engine.RunFrame(dt);
        return engine.lastPhysicsSteps();
    }
    // A frame with exactly one physics step (the accumulator is kept drained).
    void StepFrame() { Frame(kStep); }
    // A frame too short for a physics step.
    void QuickFrame() { Frame(0.001f); }

    void Push(platform::Vec2 d) { input->SetJoystick(d); }
    void Release() { input->ReleaseJoystick(); }

    StateMachine::State& MainState() const { return character->mainMachine()->CurrentState(); }
    StateMachine::State& AttackState() const { return character->attackMachine()->CurrentState(); }

    // A resource with a collider on the resource layer, its kind and a recorder of hits.
    RecordingDamageable& AddTarget(const std::string& name, Corvane::AttackType kind,
                                   platform::Vec3 at, bool withKind = true) {
        using namespace platform;
        Scene& scene = engine.scene();
        scene.BeginLoad();
        auto& o = scene.CreateObject(name);
        o.SetLayer(kResourceLayer);
        o.transform().SetPosition(at);
        auto& shape = o.AddComponent<SphereCollider>();
        shape.radius = 0.3f;
        shape.isTrigger = true; // reached, never pushed against
        if (withKind) o.AddComponent<AttackTarget>().AttackType = kind;
        auto& damageable = o.AddComponent<RecordingDamageable>();
        scene.EndLoad();
        return damageable;
    }

    // A car standing at `at`, with its seat, camera centre and leave point.
    TestCar& AddCar(platform::Vec3 at) {
        using namespace platform;
        Scene& scene = engine.scene();
        scene.BeginLoad();
        auto& o = scene.CreateObject("Car");
        o.transform().SetPosition(at);
        auto& car = o.AddComponent<TestCar>();
        car.startPosition = at;
        car.seat = &scene.CreateObject("Seat", &o.transform()).transform();
        car.seat->SetLocalPosition({0.f, 1.f, 0.5f});
        car.seat->SetLocalEulerAngles({0.f, 90.f, 0.f});
        car.centre = &scene.CreateObject("CameraCenter", &o.transform()).transform();
        car.leave = &scene.CreateObject("Leave", &o.transform()).transform();
        car.leave->SetLocalPosition({-2.f, 0.f, 0.f});
        car.leave->SetLocalEulerAngles({0.f, 180.f, 0.f});
        scene.EndLoad();
        return car;
    }
};

} // namespace game::testing
