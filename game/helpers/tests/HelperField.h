/*
 * Builds a complete small scene for each test and gives it helpers to step and observe it. A test
 * sets the input members, calls Start, then runs frames with Frames, RunUntil or Trace and reads
 * the result through the raw pointers, which are null until Start fills them and own nothing.
 * AddToGame does the building and hands the station, the helper and the resources to their own
 * functions. The configurations are members that the scene refers to by address, so the fixture
 * and the running objects share them.
 */
#pragma once
// A yard for the helper tests: the character's playing field (the player
// parked out of the way) on a real navigation mesh, with the counters, the
// piece spawner with counted wood pieces, the publisher bridge, and the helper
// upgrade station with its panel (wood ladder 10/20/30, stone ladder 5, no
// wheat ladder). One wood helper stands at kHelperAt with its container and
// free spot; trees, stones and a building are placed by the test before Start.
//
// The helper's animator: Walk, Attack and Happy states on their flags; the
// attack clip lasts 0.5 s and strikes half-way, so a helper at normal speed
// strikes twice a second.

#include "game/character/tests/CharacterTestKit.h"
#include "game/economy/PlayerTriggerPoint.h"
#include "game/helpers/HelperConfiguration.h"
#include "game/helpers/HelperStateMachine.h"
#include "game/helpers/HelperTargetSearcher.h"
#include "game/helpers/HelperUpgradeController.h"
#include "game/helpers/HelperUpgradePannel.h"
#include "game/helpers/HelperUpgradeSystem.h"
#include "game/pooling/PoolingRegistration.h"
#include "game/publisher/PellmarkHelper.h"
#include "game/publisher/RecordingPublisherSdk.h"
#include "game/publisher/SDKEventManager.h"
#include "game/resources/DamageableConfiguration.h"
#include "game/resources/ResourceContainer.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourceDamageable.h"
#include "game/resources/ResourceSpawner.h"
#include "game/resources/ResourcesRegistration.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

using Corvane::AttackType;
using Corvane::ResourceType;
using helpers::HelperConfiguration;
using helpers::HelperStateMachine;
using helpers::HelperTargetSearcher;
using helpers::HelperUpgradePannel;
using platform::Vec3;

// The helper's animator: a flag per animation type, and a striking clip.
inline platform::AnimatorController HelperAnimator() {
    using namespace platform;
    AnimatorController c;
    // One flag per character animation type, including those with no state below, so code that
    // sets such a flag still finds its parameter.
    for (const auto& entry : kCharacterAnimationTypeNames)
        c.parameters.push_back({std::string(entry.name), AnimatorParameterType::Bool});
    // Idle is the hub. The other three states lead only back to it once their flag falls, so a
    // change from Walk to Attack passes through Idle.
    AnimatorState idle{"Idle", 1.f, true, 1.f, {}, {}};
    for (const char* flag : {"Walk", "Attack", "Happy"})
        idle.transitions.push_back({flag, {{AnimatorConditionMode::If, flag}}});
    AnimatorState walk{"Walk", 0.6f, true, 1.f, {}, {}};
    walk.transitions.push_back({"Idle", {{AnimatorConditionMode::IfNot, "Walk"}}});
    // The strike event sits at 0.25 s of the 0.5 s clip, so at normal speed strikes come 0.25,
    // 0.75 and 1.25 s after the swing begins.
    AnimatorState swing{"Attack", 0.5f, true, 1.f, {{0.25f, "Attack"}}, {}};
    swing.transitions.push_back({"Idle", {{AnimatorConditionMode::IfNot, "Attack"}}});
    AnimatorState happy{"Happy", 1.f, true, 1.f, {}, {}};
    happy.transitions.push_back({"Idle", {{AnimatorConditionMode::IfNot, "Happy"}}});
    // The states are copied here; a transition added to one of the locals after this line would be
    // lost.
    c.states = {idle, walk, swing, happy};
    c.defaultState = "Idle";
    return c;
}

// The parts of one panel row, kept together so a test can read its texts, check its face or press
// its button without searching the scene. The scene owns them.
struct UpgradeRow {
    HelperUpgradePannel* row = nullptr;
    platform::Text* price = nullptr;
    platform::Text* level = nullptr;
    platform::Button* button = nullptr;
    platform::Image* face = nullptr;
};

// The members under the first heading are inputs that Start consumes. Positions, the search
// radius, the container's maximum and the tree health are copied into the scene, so changing those
// members afterwards has no effect on it.
struct HelperField : ::testing::Test {
    static constexpr float kFrame = kStep; // one physics step per frame
    static constexpr Vec3 kHelperAt{0.f, 0.f, 0.f};
    static constexpr Vec3 kStationAt{-20.f, 0.f, 20.f};
    // 45 m along x from the station, whose zone is only 2 m wide, so the parked player cannot set
    // off the stand-still trigger.
    static constexpr Vec3 kPlayerAway{25.f, 0.f, 25.f};

    // --- Set before Start.
    Vec3 containerAt{-6.f, 0.f, 0.f};
    // 10 m from the helper's start, against 6 m for the container. At speed 4 the straight walks
    // take about 2.5 s and 1.5 s, which helps when choosing time limits.
    Vec3 freeSpotAt{0.f, 0.f, -10.f};
    std::int32_t containerMax = 100;
    float searchRadius = 30.f;
    float treeHealth = 30.f; // two strikes of 20 break a tree (stages: 2 and 3 wood)
    struct Spot {
        std::string name;
        Vec3 at;
        AttackType kind;
    };
    std::vector<Spot> resources;    // placed in this order
    std::optional<Vec3> buildingAt; // a 6 x 6 m building cut out of the mesh
    // Shared with the player installer, so a test can fill the record before Start and still hold
    // it afterwards.
    std::shared_ptr<Corvane::PlayerData> startRecord = std::make_shared<Corvane::PlayerData>();

    // --- The world.
    std::optional<CharacterScene> world;
    std::optional<platform::LogCapture> log; // from before the start-up
    platform::AnimatorController helperAnimator = HelperAnimator();
    DamageableConfiguration treeKind;
    HelperConfiguration own, tutorial, swapped;
    helpers::HelperUpgradeConfiguration ladders;
    platform::NavMeshService* nav = nullptr;
    RecordingPublisherSdk* sdk = nullptr;
    ResourceController* counters = nullptr;
    ResourceSpawner* spawner = nullptr;
    HelperStateMachine* helper = nullptr;
    HelperTargetSearcher* searcher = nullptr;
    platform::NavAgent* agent = nullptr;
    ResourceContainer* container = nullptr;
    platform::SceneObject* freeSpot = nullptr;
    platform::SceneObject* swapObject = nullptr; // switched off; switching it on swaps
    HelperUpgradeSystem* upgrades = nullptr;
    PlayerTriggerPoint* station = nullptr;
    platform::SceneObject* panel = nullptr;
    platform::Button* exit = nullptr;
    std::vector<UpgradeRow> rows;               // wood, stone, wheat
    std::vector<platform::SceneObject*> placed; // the resources, in `resources` order

    // The three configurations differ in every field, so a single reading of speed, damage or
    // attack speed tells which one is in use. The damage values also differ in effect: a tree of
    // 30 health takes two strikes of 20, but only one of 35 or 50.
    HelperField() {
        own.Speed = 4.f;
        own.Damage = 20.f;
        own.AttackSpeedPercent = 1.f;
        tutorial.Speed = 8.f;
        tutorial.Damage = 50.f;
        tutorial.AttackSpeedPercent = 2.f;
        swapped.Speed = 6.f;
        swapped.Damage = 35.f;
        swapped.AttackSpeedPercent = 1.5f;
        // Buying the whole wood ladder costs 10 + 20 + 30 = 60. Stone is used up after one
        // purchase, the shortest way to a "Max" row, and the wheat row built in BuildStation
        // covers a kind without a ladder.
        ladders.helperUpgradeConstructors = {{AttackType::Wood, {{10}, {20}, {30}}},
                                             {AttackType::Stone, {{5}}}};
    }

    // To be called once, after the inputs are set. A failed start-up or mesh build stops here,
    // rather than showing up later as a helper that does not move.
    void Start() {
        world.emplace(100.f, 2.f, [this](platform::SceneObject& game) { AddToGame(game); });
        PLATFORM_ASSERT(world->bootstrap->startupCompleted(), "the helper yard starts");
        // The mesh is built last, when the ground and any building already exist; the building has
        // to be there to be cut out.
        const platform::NavMeshBuildStatus built = nav->Build(world->engine.scene());
        PLATFORM_ASSERT(built.ok, "the helper yard's mesh builds");
    }

    // Fills the game object before start-up completes. The order matters: component types are
    // registered before the templates that name them are loaded, and services are added before the
    // objects that work with them.
    void AddToGame(platform::SceneObject& game) {
        using namespace platform;
        Engine& e = game.engine();
        Scene& scene = e.scene();
        // Handed over before start-up, because the upgrade system seeds its levels in the player's
        // record at OnInit.
        world->playerInstaller->record = startRecord;
        log.emplace(e.log());
        RegisterPoolingComponents(world->registry);
        RegisterResourcesComponents(world->registry);
        // Kinematic, so gravity and contacts do not move the parked player.
        world->body->isKinematic = true;
        world->body->object().transform().SetPosition(kPlayerAway);
        nav = &e.AddService<NavMeshService>();
        e.AddService<TweenService>(e);
        sdk = &e.AddService<RecordingPublisherSdk>(e, std::filesystem::path());
        scene.CreateObject("Publisher").AddComponent<PellmarkHelper>();
        scene.CreateObject("Events").AddComponent<SDKEventManager>();

        auto& ground = scene.CreateObject("Ground");
        ground.AddComponent<NavSurface>().size = Vec3(60.f, 0.f, 60.f);
        if (buildingAt) {
            auto& building = scene.CreateObject("Building");
            building.transform().SetPosition(*buildingAt);
            auto& cut = building.AddComponent<NavObstacle>();
            cut.size = Vec3(6.f, 4.f, 6.f);
            // Raised by half the height of 4, so the box spans y from 0 to 4 instead of sinking
            // halfway into the ground.
            cut.center = Vec3(0.f, 2.f, 0.f);
        }

        counters =
            &scene.CreateObject("Counters", &game.transform()).AddComponent<ResourceController>();
        const TemplateRef piece = Template("WoodPiece", R"({"name": "WoodPiece", "components":
            [{"type": "DroppedResource", "fields": {"timer_1": 0.2, "timer_2": 0.3}}]})");
        const TemplateRef fake =
            Template("FakeWood", R"({"name": "FakeWood", "components": [{"type": "MonoPooled"}]})");
        spawner = &scene.CreateObject("Pieces", &game.transform()).AddComponent<ResourceSpawner>();
        // Stone shares wood's two templates, so a piece's template does not tell its kind. Wheat
        // has no entry here.
        spawner->resourceSpawnerConfigurations = {{ResourceType::Wood, piece, fake},
                                                  {ResourceType::Stone, piece, fake}};
        BuildStation(game);
        BuildHelper();
        // Set before the resources are made, because Resource switches each one on as soon as it
        // is built, with this configuration attached.
        treeKind.Health = treeHealth;
        for (const Spot& spot : resources)
            placed.push_back(&Resource(spot.name, spot.at, spot.kind));
    }

    // Wraps the text of one object in a document of the form {"object": ...}, loads it from memory
    // and looks it up again by name. The path is made up from the name, so FakeWood becomes
    // templates/FakeWood.json. Names have to differ between calls for the lookup to be clear.
    platform::TemplateRef Template(const char* name, const char* object) {
        const auto r = world->files->templates().LoadDocuments(
            {{name, std::string("templates/") + name + ".json",
              platform::Json::parse(std::string("{\"object\": ") + object + "}")}});
        PLATFORM_ASSERT(r.ok(), "a template of the helper yard loads");
        return platform::TemplateRef(world->files->templates().FindTemplate(name));
    }

    // The container and the free spot come first, because the helper's handles are taken from
    // them.
    void BuildHelper() {
        using namespace platform;
        Scene& scene = world->engine.scene();
        auto& box = scene.CreateObject("Container");
        box.transform().SetPosition(containerAt);
        container = &box.AddComponent<ResourceContainer>();
        container->maxAmount = containerMax;
        freeSpot = &scene.CreateObject("FreeSpot");
        freeSpot->transform().SetPosition(freeSpotAt);

        auto& o = scene.CreateObject("WoodHelper");
        o.transform().SetPosition(kHelperAt);
        agent = &o.AddComponent<NavAgent>();
        // Starts at 0, so any other speed seen later was set by running code and not by this
        // set-up.
        agent->speed = 0.f;
        agent->radius = 0.4f;
        auto& anim = o.AddComponent<Animator>();
        anim.controller = AssetRef<AnimatorController>(&helperAnimator);
        auto& strike = o.AddComponent<CharacterAttackController>();
        strike.isEnemy = true;
        strike.attachTransform = o.handle();
        // The same layer as in the searcher's mask below and in Resource. If they drifted apart,
        // the helper could find a target it cannot hit, or find none.
        strike.attackMask = 1u << kResourceLayer;
        // Far shorter than the default search radius of 30, so a helper usually has to walk to
        // what it found before it can strike.
        strike.attackRadius = 2.5f;
        searcher = &o.AddComponent<HelperTargetSearcher>();
        searcher->damageableMask = 1u << kResourceLayer;
        searcher->resourceType = AttackType::Wood;
        searcher->radius = searchRadius;
        helper = &o.AddComponent<HelperStateMachine>();
        helper->freeTarget = freeSpot->handle();
        helper->navMeshAgent = agent->handleAs<NavAgent>();
        helper->animator = anim.handleAs<Animator>();
        helper->helperTargetSearcher = searcher->handleAs<HelperTargetSearcher>();
        helper->resourceContainer = container->handleAs<ResourceContainer>();
        helper->helperConfiguration = AssetRef<HelperConfiguration>(&own);
        // The leading :: is needed. Inside this namespace the plain name means
        // helpers::HelperStateMachine through the using-declaration above, while the attack
        // controller's handle is typed on the class of the same name in game.
        strike.helperStateMachine = helper->handleAs<::game::HelperStateMachine>();

        swapObject = &scene.CreateObject("Upgrade", &o.transform());
        // Switched off before the controller is added, so the swap waits until a test activates
        // the object.
        swapObject->SetActive(false);
        auto& swap = swapObject->AddComponent<helpers::HelperUpgradeController>();
        swap.helperConfiguration = AssetRef<HelperConfiguration>(&swapped);
        swap.helperStateMachine = helper->handleAs<HelperStateMachine>();
    }

    void BuildStation(platform::SceneObject& game) {
        using namespace platform;
        Scene& scene = world->engine.scene();
        auto& zone = scene.CreateObject("UpgradeStation");
        zone.transform().SetPosition(kStationAt);
        auto& shape = zone.AddComponent<BoxCollider>();
        // A trigger lets the player walk into the zone instead of being blocked by it.
        shape.isTrigger = true;
        shape.size = Vec3(2.f, 1.f, 2.f);
        station = &zone.AddComponent<PlayerTriggerPoint>();
        station->timer = 1.f;

        panel = &scene.CreateObject("UpgradePanel");
        // Off from the start, so a panel found active later was opened by the upgrade system.
        panel->SetActive(false);
        upgrades = &scene.CreateObject("HelperUpgrades", &game.transform())
                        .AddComponent<HelperUpgradeSystem>();
        upgrades->tutorialConfiguration = AssetRef<HelperConfiguration>(&tutorial);
        upgrades->playerTriggerPoint = station->handleAs<PlayerTriggerPoint>();
        upgrades->shopCanvas = panel->handle();
        upgrades->helperUpgradeConfiguration =
            AssetRef<helpers::HelperUpgradeConfiguration>(&ladders);
        exit = &scene.CreateObject("Close", &panel->transform()).AddComponent<Button>();
        upgrades->exitButton = exit->handleAs<Button>();
        // Each pass appends to both lists, so rows[i] and helperUpgradePanels[i] are the same row.
        for (AttackType kind : {AttackType::Wood, AttackType::Stone, AttackType::Wheat}) {
            auto& o = scene.CreateObject(std::string(Corvane::ToString(kind)) + "Row",
                                         &panel->transform());
            UpgradeRow r;
            r.row = &o.AddComponent<HelperUpgradePannel>();
            r.price = &scene.CreateObject("Price", &o.transform()).AddComponent<Text>();
            r.level = &scene.CreateObject("Level", &o.transform()).AddComponent<Text>();
            auto& b = scene.CreateObject("Buy", &o.transform());
            r.face = &b.AddComponent<Image>();
            r.button = &b.AddComponent<Button>();
            r.row->HelperType = kind;
            r.row->PriceText = r.price->handleAs<Text>();
            r.row->LevelText = r.level->handleAs<Text>();
            r.row->HelperUpgradeButton = r.button->handleAs<Button>();
            // Two different values, so a test can tell from the button's face which of them the
            // row applied.
            r.row->EnableButton = "buy-on";
            r.row->DisableButton = "buy-off";
            upgrades->helperUpgradePanels.push_back(r.row->handleAs<HelperUpgradePannel>());
            rows.push_back(r);
        }
    }

    // A tree (two stages: 2 wood at 50 %, 3 wood when it breaks), a stone or a
    // wheat field on the resource layer.
    platform::SceneObject& Resource(const std::string& name, Vec3 at, AttackType kind) {
        using namespace platform;
        auto& o = world->engine.scene().CreateObject(name);
        o.SetLayer(kResourceLayer);
        o.transform().SetPosition(at);
        // Kept off while the components and stages are added, and switched on at the end, so the
        // resource does not wake half configured.
        o.SetActive(false);
        auto& shape = o.AddComponent<SphereCollider>();
        shape.isTrigger = true;
        shape.radius = 0.5f;
        o.AddComponent<AttackTarget>().AttackType = kind;
        auto& r = o.AddComponent<ResourceDamageable>();
        r.damageableConfiguration = AssetRef<DamageableConfiguration>(&treeKind);
        const std::int32_t amounts[] = {2, 3};
        // Thresholds in percent of health, matched by index with the amounts. With 30 health, a
        // strike of 20 leaves 10, about 33 %, which passes the 50 % stage for 2 pieces; the next
        // strike takes it below 1 % for the other 3, so 5 in all.
        const std::int32_t percents[] = {50, 1};
        for (int i = 0; i < 2; ++i) {
            ResourcePercentDamageEffect stage;
            stage.Percent = percents[i];
            stage.AddResource = amounts[i];
            // Anything but stone yields wood, wheat fields included; the spawner above is set up
            // for just these two.
            stage.ResourceType =
                kind == AttackType::Stone ? ResourceType::Stone : ResourceType::Wood;
            auto& chunk =
                world->engine.scene().CreateObject("Piece" + std::to_string(i), &o.transform());
            chunk.transform().SetLocalPosition(Vec3(0.f, 1.f, 0.f));
            // Each stage lists its own child object, so the two stages do not share a chunk.
            stage.DestroyObject.push_back(chunk.handle());
            r.resourcePercentDamageEffects.push_back(stage);
        }
        o.SetActive(true);
        return o;
    }

    // --- Running.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world->engine.RunFrame(kFrame);
    }
    std::string State() const { return std::string(helper->CurrentStateName()); }
    // Frames until the helper is in `state` (true) or `seconds` passed (false).
    // (Compares without copying the name, so it can run inside allocation counts.)
    bool RunUntil(std::string_view state, float seconds) {
        // The state is checked before each frame, so a helper already in the state returns true
        // without a frame being run. The check after the loop covers the state reached in the last
        // frame.
        for (float t = 0.f; t < seconds; t += kFrame) {
            if (helper->CurrentStateName() == state) return true;
            Frames(1);
        }
        return helper->CurrentStateName() == state;
    }
    // The states the helper passed through, each once per stay, for `seconds`
    // (or until `until` is reached).
    std::vector<std::string> Trace(float seconds, const std::string& until = {}) {
        // Begins with the state at the call, so the first entry is where the helper already was.
        // States are sampled once per frame: one entered and left within a single frame is not
        // recorded.
        std::vector<std::string> seen{State()};
        for (float t = 0.f; t < seconds; t += kFrame) {
            Frames(1);
            if (State() != seen.back()) seen.push_back(State());
            // Tested only after a frame has run, so a helper that starts in the wanted state still
            // runs at least one. With an empty name the full time is run.
            if (!until.empty() && seen.back() == until) break;
        }
        return seen;
    }
    float DistanceTo(const platform::SceneObject& o) const {
        // Measured between the two origins with height included, not between surfaces: from the
        // helper's start, a tree at (3, 0, 4) is 5 m away.
        return glm::distance(helper->transform().position(), o.transform().position());
    }
    // The names of the custom events sent so far, oldest first. A first press on the wood row adds
    // upgrade_Wood_1, whether or not the money was there.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        // Starts at the first call still kept, since the index keeps counting from the beginning
        // even when the record no longer holds the earliest calls.
        for (std::uint64_t i = sdk->firstKept(); i < sdk->callCount(); ++i)
            if (const SdkCall* c = sdk->CallAt(i); c->call == "customEvent" && c->name)
                out.push_back(*c->name);
        return out;
    }
    std::int32_t Money() const { return counters->GetResourceValue(ResourceType::Money); }
    // Adds to the present amount rather than setting it, so two calls with 10 give 20 more.
    void GiveMoney(std::int32_t amount) { counters->AddNewResource(ResourceType::Money, amount); }
};

} // namespace game::testing
