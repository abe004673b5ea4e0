/*
 * Builds a small playable scene in code and gives tests handles on its parts. StartGame creates
 * every system and the player while the scene is still loading, lets BuildMore add more, then ends
 * the load, subscribes to saves and runs the first frame. Tests change record or spawnerLines
 * before that call; the pointers to systems, player and widgets are null or empty until it has
 * run. Tree works both from BuildMore and in a running game. Count, saves and PiecesInFlight are
 * what tests read afterwards to see the effect of a hit or a drop.
 */
#pragma once
// A clearing for the resource tests: Bootstrap with the real game-state
// installer, a Game state holding the effect, counter and drop systems, the
// player, and resources built in code. The game starts in the first frame.

#include "game/character/HelperStateMachine.h"
#include "game/pooling/DamageUISetup.h"
#include "game/pooling/EffectSpawner.h"
#include "game/pooling/SpawnUIDamage.h"
#include "game/pooling/tests/GameWorld.h"
#include "game/resources/DamageableConfiguration.h"
#include "game/resources/HealthBar.h"
#include "game/resources/IconManager.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourceDamageable.h"
#include "game/resources/ResourceSpawner.h"
#include "game/resources/ResourcesRegistration.h"
#include "game/resources/UIMoneySpawner.h"
#include "game/testing/FreshPlayerInstaller.h"

#include "framework/Bootstrap.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/InjectionsInstaller.h"
#include "framework/Installer.h"

#include "platform/camera/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// The one place a stand-in is used: the worker helper does not exist yet; this
// one has what resources and attacks need of it and keeps what lands on its stack.
class HelperStackDouble : public HelperStateMachine, public IHelperStack {
public:
    float CurrentHelperDamage() const override { return 30.f; }
    // Sum of all amounts landed; landings counts the calls, so a landing worth 0 still shows up
    // there.
    std::int32_t HelperStack = 0;
    int landings = 0;
    void AddToHelperStack(std::int32_t amount) override {
        HelperStack += amount;
        ++landings;
    }
};

// Plain pointers into the scene, which owns the objects; they are of no use once that scene has
// been torn down.
struct Widget {
    platform::SceneObject* block = nullptr;
    platform::Text* text = nullptr;
    platform::Image* icon = nullptr;
};

struct Gathering : ::testing::Test {
    // Must stay the first member: the template references below call world.AddTemplate in their
    // initializers, and members are initialized in the order they are declared.
    GameWorld world{[](platform::ComponentRegistry& r) { RegisterResourcesComponents(r); }};
    Corvane::GameConfig gameConfig;
    // One configuration shared by all trees. Each Tree call overwrites its Health, so trees of
    // different health in one test also change what the earlier ones refer to.
    DamageableConfiguration treeKind;
    Corvane::Bootstrap* bootstrap = nullptr;
    FreshPlayerInstaller* playerInstaller = nullptr;
    EffectSpawner* effects = nullptr;
    SpawnUIDamage* numbers = nullptr;
    ResourceSpawner* spawner = nullptr;
    ResourceController* counters = nullptr;
    IconManager* icons = nullptr;
    UIMoneySpawner* labels = nullptr;
    platform::SceneObject* player = nullptr;
    platform::SceneObject* hud = nullptr;
    std::vector<Widget> widgets; // Wood, Money, Stone, Wheat
    // Counts SaveEvent from just before the first frame on. StartGame never resets it, so tests
    // that start the game again, or that save more than once, compare with an earlier value.
    int saves = 0;

    platform::TemplateRef woodPiece = world.AddTemplate("WoodPiece", R"({"name": "WoodPiece",
        "components": [{"type": "DroppedResource", "fields": {"timer_1": 0.4, "timer_2": 0.6}}]})");
    platform::TemplateRef fakePiece = world.AddTemplate(
        "FakeWood", R"({"name": "FakeWood", "components": [{"type": "MonoPooled"}]})");
    platform::TemplateRef spark = world.AddTemplate("Spark", R"({"name": "Spark",
        "components": [{"type": "TemporaryMonoPooled", "fields": {"timer": 0.5}}]})");
    // References inside a template are paths that begin with the root's own name, hence
    // Number/Label for the child. AmountLabel below names just itself, because its Text sits on
    // the root.
    platform::TemplateRef number = world.AddTemplate("Number", R"({"name": "Number",
        "components": [{"type": "DamageUISetup", "fields": {"timer": 2, "text": "Number/Label"}}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
    platform::TemplateRef amountLabel = world.AddTemplate("AmountLabel", R"({"name": "AmountLabel",
        "components": [{"type": "ResourceUI", "fields": {"text": "AmountLabel"}}, {"type": "Text"}]})");

    virtual ~Gathering() = default;
    // Fixtures add their own objects here, before the scene wakes; `game` is
    // the Game state's object.
    virtual void BuildMore(platform::SceneObject& /*game*/) {}

    // Builds the scene and starts the game with `record`.
    void StartGame() {
        platform::Scene& scene = world.scene();
        // Until EndLoad nothing wakes, so components can be added first and have their fields
        // filled in afterwards. A field set after EndLoad would come too late for whatever reads
        // it on waking.
        scene.BeginLoad();
        auto& root = scene.CreateObject("Bootstrap");
        bootstrap = &root.AddComponent<Corvane::Bootstrap>();
        bootstrap->config = platform::AssetRef<Corvane::GameConfig>(&gameConfig);
        auto& states = root.AddComponent<Corvane::GameStateInstaller>();
        states.useArray = true;
        states.gameStatesOrder = {Corvane::GameStateID::Game};
        playerInstaller = &root.AddComponent<FreshPlayerInstaller>();
        root.AddComponent<Corvane::InjectionsInstaller>();
        // The installer gets the very object that tests hold, so ids written during play can be
        // read back through record. Replacing record later has no effect on a game already
        // started.
        playerInstaller->record = record;

        auto& game = scene.CreateObject("Game");
        game.AddComponent<Corvane::GameStateComponent>().id = Corvane::GameStateID::Game;
        effects = &world.Object("Effects", &game).AddComponent<EffectSpawner>();
        // Only the wood hit effect has a pool here, which is why Tree uses it as its hitEffect.
        effects->effectConfigurations = {{EffectType::woodenResourseHit, spark}};
        numbers = &world.Object("Numbers", &game).AddComponent<SpawnUIDamage>();
        numbers->uiDamagePrefab = number;
        spawner = &world.Object("Pieces", &game).AddComponent<ResourceSpawner>();
        spawner->resourceSpawnerConfigurations = spawnerLines;
        icons = &world.Object("Icons", &game).AddComponent<IconManager>();
        // Wood is listed twice with different icons, while stone and wheat have no icon line at
        // all.
        icons->iconConfigurations = {{Corvane::ResourceType::Wood, "icon-wood"},
                                     {Corvane::ResourceType::Money, "icon-money"},
                                     {Corvane::ResourceType::Wood, "icon-other"}};
        counters = &world.Object("Counters", &game).AddComponent<ResourceController>();
        hud = &world.Object("Hud");
        hud->transform().SetPosition(platform::Vec3(100.f, 1800.f, 0.f));
        // This order fixes the widget indices (0 wood, 1 money, 2 stone, 3 wheat) and puts four
        // children under the hud, ahead of the labels added there later.
        for (auto type : {Corvane::ResourceType::Wood, Corvane::ResourceType::Money,
                          Corvane::ResourceType::Stone, Corvane::ResourceType::Wheat}) {
            auto& block = world.Object(std::string(Corvane::ToString(type)), hud);
            Widget w{&block, &world.Object("Amount", &block).AddComponent<platform::Text>(),
                     &world.Object("Icon", &block).AddComponent<platform::Image>()};
            counters->resourceUIConfigurations.push_back(
                {block.handle(), type, platform::MakeHandle(w.text), platform::MakeHandle(w.icon)});
            widgets.push_back(w);
        }
        labels = &world.Object("Labels", &game).AddComponent<UIMoneySpawner>();
        labels->resourceUIPrefab = amountLabel;
        labels->uiPositions = hud->handle();

        auto& camera = world.Object("Camera");
        camera.AddComponent<platform::Camera>().isMain = true;
        camera.transform().SetPosition(platform::Vec3(0.f, 10.f, -10.f));
        camera.transform().SetEulerAngles(platform::Vec3(45.f, 0.f, 0.f));
        player = &world.Object("Player");
        player->transform().SetPosition(platform::Vec3(6.f, 0.f, 0.f));
        // Comes last before the load ends, so an override can already use the player, the camera
        // and every system pointer.
        BuildMore(game);
        scene.EndLoad();
        // Subscribed before the first frame runs, so a save made while the game starts is counted
        // too.
        bootstrap->SaveEvent.Subscribe([this] { ++saves; });
        world.Frames(1);
        // A fatal assertion leaves only this function. Called from SetUp, it also keeps googletest
        // from running the test body; called from a test body, the test carries on after it.
        ASSERT_TRUE(bootstrap->startupCompleted());
    }

    std::shared_ptr<Corvane::PlayerData> record = std::make_shared<Corvane::PlayerData>();
    // Has to be declared after woodPiece and fakePiece, whose references it copies. StartGame
    // hands the list to the spawner, so later changes to it do nothing.
    std::vector<ResourceSpawnerConfiguration> spawnerLines = {
        {Corvane::ResourceType::Wood, woodPiece, fakePiece},
        {Corvane::ResourceType::Stone, woodPiece, fakePiece}};

    std::int32_t Count(Corvane::ResourceType type) const {
        return counters->GetResourceValue(type);
    }

    // A tree of `health` with `pieces` children per stage, built inactive and
    // activated so it wakes with its fields set.
    struct Stage {
        // Share of full health, in percent, at which the stage takes effect. A tree of 30 hit for
        // 10 is at about 67 percent and so has reached an 80 stage but not a 40 one.
        std::int32_t percent;
        // What the whole stage yields, not what each piece yields: {80, 4, 2} gives 4 in total and
        // removes two children.
        std::int32_t amount;
        int pieces;
    };
    ResourceDamageable& Tree(float health, std::vector<Stage> stages,
                             platform::Vec3 at = platform::Vec3(0.f)) {
        treeKind.Health = health;
        auto& tree = world.Object("Tree");
        tree.transform().SetPosition(at);
        tree.SetActive(false);
        auto& r = tree.AddComponent<ResourceDamageable>();
        r.damageableConfiguration = platform::AssetRef<DamageableConfiguration>(&treeKind);
        r.hitEffect = EffectType::woodenResourseHit;
        // Runs on across the stages, so names and places never repeat: stages with 2, 2 and 1
        // pieces give Piece1 to Piece5 at local x 1 to 5.
        int made = 0;
        for (const Stage& s : stages) {
            ResourcePercentDamageEffect e;
            e.Percent = s.percent;
            e.AddResource = s.amount;
            for (int i = 0; i < s.pieces; ++i) {
                auto& piece = world.Object("Piece" + std::to_string(++made), &tree);
                piece.transform().SetLocalPosition(
                    platform::Vec3(static_cast<float>(made), 1.f, 0.f));
                e.DestroyObject.push_back(piece.handle());
            }
            r.resourcePercentDamageEffects.push_back(e);
        }
        auto& top = world.Object("NumberPoint", &tree);
        top.transform().SetLocalPosition(platform::Vec3(0.f, 3.f, 0.f));
        r.uiDamageSpawnTarget = top.handle();
        auto& crown = world.Object("Crown", &tree);
        r.shakableObjects = {crown.handle()};
        auto& barObject = world.Object("Bar", &tree);
        auto& bar = barObject.AddComponent<HealthBar>();
        auto& back = world.Object("Back", &barObject).AddComponent<platform::Image>();
        auto& main = world.Object("Main", &barObject).AddComponent<platform::Image>();
        auto& second = world.Object("Second", &barObject).AddComponent<platform::Image>();
        bar.healthImage = {platform::MakeHandle(&back), platform::MakeHandle(&main),
                           platform::MakeHandle(&second)};
        bar.mainHealthBar = platform::MakeHandle(&main);
        bar.secondHealthBar = platform::MakeHandle(&second);
        r.healthBar = platform::MakeHandle(&bar);
        // Everything above has to be set by now, because this is where the tree wakes with its
        // health, stages and bar.
        tree.SetActive(true);
        return r;
    }

    // The counted pieces in flight, in the order they were taken from the pool.
    std::vector<DroppedResource*> PiecesInFlight() const {
        std::vector<DroppedResource*> out;
        // The container carries the template's name. Wood and stone share that template, so the
        // list covers a single container and not the pieces of both kinds. Without such a
        // container the result is empty.
        platform::Transform* container = spawner->transform().Find("WoodPiece");
        if (!container) return out;
        for (std::size_t i = 0; i < container->childCount(); ++i) {
            platform::SceneObject& o = container->GetChild(i).object();
            // Idle pieces stay under the container but are inactive, so the active flag is what
            // marks a piece as in flight.
            if (o.activeSelf()) out.push_back(o.GetComponent<DroppedResource>());
        }
        return out;
    }
};

} // namespace game::testing
