// Chopping in a clearing: a player hits one resource after another (every
// third frame) while pieces fly to it, damage numbers rise, effects play and
// counters grow. After warm-up the pools must stop growing and a frame must
// allocate nothing. The idle resources around the one being chopped are
// multiplied to show that they cost nothing per frame.

#include "AllocationCounter.h"

#include "game/pooling/EffectSpawner.h"
#include "game/pooling/PoolingRegistration.h"
#include "game/pooling/SpawnUIDamage.h"
#include "game/resources/DamageableConfiguration.h"
#include "game/resources/HealthBar.h"
#include "game/resources/IconManager.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourceDamageable.h"
#include "game/resources/ResourceSpawner.h"
#include "game/resources/ResourcesRegistration.h"

#include "framework/Bootstrap.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/InjectionsInstaller.h"
#include "framework/Installer.h"

#include "platform/camera/CameraRegistration.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Corvane::ResourceType;
using platform::Vec3;

constexpr float kFrame = 1.f / 60.f;
constexpr int kFramesPerHit = 3;

class FreshPlayer : public Corvane::Installer {
public:
    int Order() const override { return 2; }
    bool Process(Corvane::Bootstrap& bootstrap) override {
        bootstrap.AddItemToInject(std::make_shared<Corvane::PlayerData>());
        return true;
    }
};

platform::TemplateRef AddTemplate(platform::SceneFiles& files, const std::string& name,
                                  const std::string& object) {
    const auto r = files.templates().LoadDocuments(
        {{name, name + ".json", platform::Json::parse("{\"object\": " + object + "}")}});
    if (!r) std::abort();
    return platform::TemplateRef(files.templates().FindTemplate(name));
}

struct Clearing {
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Engine> engine;
    platform::SceneFiles* files = nullptr;
    Corvane::GameConfig gameConfig;
    game::DamageableConfiguration treeKind;
    game::EffectSpawner* effects = nullptr;
    game::SpawnUIDamage* numbers = nullptr;
    game::ResourceSpawner* spawner = nullptr;
    game::ResourceController* counters = nullptr;
    platform::SceneObject* player = nullptr;
    std::vector<platform::Handle<game::ResourceDamageable>> trees;

    explicit Clearing(int treeCount) {
        platform::RegisterUiComponents(registry);
        platform::RegisterCameraComponents(registry);
        game::RegisterPoolingComponents(registry);
        game::RegisterResourcesComponents(registry);
        engine = std::make_unique<platform::Engine>();
        engine->log().SetQuiet(true);
        engine->AddService<platform::CameraService>();
        engine->AddService<platform::TweenService>(*engine);
        files = &engine->AddService<platform::SceneFiles>(registry, std::filesystem::path());
        const auto piece = AddTemplate(*files, "WoodPiece", R"({"name": "WoodPiece",
            "components": [{"type": "DroppedResource", "fields": {"timer_1": 0.4, "timer_2": 0.6}}]})");
        const auto fake = AddTemplate(
            *files, "FakeWood", R"({"name": "FakeWood", "components": [{"type": "MonoPooled"}]})");
        const auto spark = AddTemplate(*files, "Spark", R"({"name": "Spark",
            "components": [{"type": "TemporaryMonoPooled", "fields": {"timer": 0.5}}]})");
        const auto number = AddTemplate(*files, "Number", R"({"name": "Number",
            "components": [{"type": "DamageUISetup", "fields": {"timer": 2, "text": "Number/Label"}}],
            "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
        treeKind.Health = 100.f;

        platform::Scene& scene = engine->scene();
        scene.BeginLoad();
        auto& root = scene.CreateObject("Bootstrap");
        auto& bootstrap = root.AddComponent<Corvane::Bootstrap>();
        bootstrap.config = platform::AssetRef<Corvane::GameConfig>(&gameConfig);
        auto& states = root.AddComponent<Corvane::GameStateInstaller>();
        states.useArray = true;
        states.gameStatesOrder = {Corvane::GameStateID::Game};
        root.AddComponent<FreshPlayer>();
        root.AddComponent<Corvane::InjectionsInstaller>();
        auto& game = scene.CreateObject("Game");
        game.AddComponent<Corvane::GameStateComponent>().id = Corvane::GameStateID::Game;
        effects =
            &scene.CreateObject("Effects", &game.transform()).AddComponent<game::EffectSpawner>();
        effects->effectConfigurations = {{game::EffectType::woodenResourseHit, spark}};
        numbers =
            &scene.CreateObject("Numbers", &game.transform()).AddComponent<game::SpawnUIDamage>();
        numbers->uiDamagePrefab = number;
        spawner =
            &scene.CreateObject("Pieces", &game.transform()).AddComponent<game::ResourceSpawner>();
        spawner->resourceSpawnerConfigurations = {{ResourceType::Wood, piece, fake}};
        scene.CreateObject("Icons", &game.transform())
            .AddComponent<game::IconManager>()
            .iconConfigurations = {{ResourceType::Wood, "icon-wood"}};
        counters = &scene.CreateObject("Counters", &game.transform())
                        .AddComponent<game::ResourceController>();
        auto& block = scene.CreateObject("WoodWidget");
        counters->resourceUIConfigurations.push_back(
            {block.handle(), ResourceType::Wood,
             platform::MakeHandle(
                 &scene.CreateObject("Amount", &block.transform()).AddComponent<platform::Text>()),
             platform::MakeHandle(
                 &scene.CreateObject("Icon", &block.transform()).AddComponent<platform::Image>())});
        player = &scene.CreateObject("Player");
        for (int i = 0; i < treeCount; ++i)
            trees.push_back(Tree(i));
        scene.EndLoad();
        engine->RunFrame(kFrame);
        if (!bootstrap.startupCompleted()) std::abort();
    }

    platform::Handle<game::ResourceDamageable> Tree(int index) {
        platform::Scene& scene = engine->scene();
        auto& tree = scene.CreateObject("Tree");
        tree.transform().SetPosition(
            Vec3(static_cast<float>(index % 40) * 3.f, 0.f, static_cast<float>(index / 40) * 3.f));
        auto& r = tree.AddComponent<game::ResourceDamageable>();
        r.damageableConfiguration = platform::AssetRef<game::DamageableConfiguration>(&treeKind);
        r.hitEffect = game::EffectType::woodenResourseHit;
        const struct {
            int percent, amount, pieces;
        } stages[] = {{80, 4, 2}, {40, 4, 2}, {0, 2, 1}};
        for (const auto& s : stages) {
            game::ResourcePercentDamageEffect e;
            e.Percent = s.percent;
            e.AddResource = s.amount;
            for (int p = 0; p < s.pieces; ++p)
                e.DestroyObject.push_back(scene.CreateObject("Branch", &tree.transform()).handle());
            r.resourcePercentDamageEffects.push_back(e);
        }
        r.shakableObjects = {scene.CreateObject("Crown", &tree.transform()).handle()};
        auto& barObject = scene.CreateObject("Bar", &tree.transform());
        auto& bar = barObject.AddComponent<game::HealthBar>();
        auto& fill =
            scene.CreateObject("Fill", &barObject.transform()).AddComponent<platform::Image>();
        auto& trail =
            scene.CreateObject("Trail", &barObject.transform()).AddComponent<platform::Image>();
        bar.healthImage = {platform::MakeHandle(&fill), platform::MakeHandle(&trail)};
        bar.mainHealthBar = platform::MakeHandle(&fill);
        bar.secondHealthBar = platform::MakeHandle(&trail);
        r.healthBar = platform::MakeHandle(&bar);
        r.uiDamageSpawnTarget = tree.handle();
        return r.handleAs<game::ResourceDamageable>();
    }

    // One frame; every third frame the player, standing by the next standing
    // tree, hits it for 10.
    std::size_t next = 0;
    int frame = 0;
    bool Step() {
        if (frame++ % kFramesPerHit == 0) {
            while (next < trees.size() && !trees[next])
                ++next;
            if (next == trees.size()) return false;
            game::ResourceDamageable& tree = *trees[next];
            player->transform().SetPosition(tree.transform().position() + Vec3(1.f, 0.f, 0.f));
            tree.TakeDamage(10.f, player->transform());
        }
        engine->RunFrame(kFrame);
        return true;
    }

    std::size_t PoolInstances() const {
        std::size_t n =
            spawner->PoolOf(ResourceType::Wood)->createdCount() + numbers->pool()->createdCount();
        if (auto* p = effects->PoolOf(game::EffectType::woodenResourseHit)) n += p->createdCount();
        return n;
    }
};

void BM_ChoppingFrame(benchmark::State& state) {
    const int measuredTrees = 60;
    const int warmTrees = 40;
    const int idleTrees = static_cast<int>(state.range(0));
    Clearing clearing(warmTrees + measuredTrees + idleTrees);
    // Warm up: chop the first trees; pools, tween records and lists reach their size.
    while (clearing.next < static_cast<std::size_t>(warmTrees))
        clearing.Step();
    for (int i = 0; i < 60; ++i)
        clearing.Step();

    const std::size_t poolsBefore = clearing.PoolInstances();
    const std::int32_t woodBefore = clearing.counters->GetResourceValue(ResourceType::Wood);
    const std::uint64_t allocsBefore = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (!clearing.Step()) {
            state.SkipWithError("ran out of trees");
            break;
        }
        ++frames;
    }
    const std::uint64_t allocs = bench::AllocationCount() - allocsBefore;
    const std::size_t poolsAfter = clearing.PoolInstances();

    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["pool_instances"] = static_cast<double>(poolsAfter);
    state.counters["pool_growth"] = static_cast<double>(poolsAfter - poolsBefore);
    state.counters["trees_broken"] = static_cast<double>(clearing.next);
    state.counters["wood_gained"] =
        static_cast<double>(clearing.counters->GetResourceValue(ResourceType::Wood) - woodBefore);
    if (poolsAfter != poolsBefore) {
        std::fprintf(stderr, "pool instances %zu -> %zu\n", poolsBefore, poolsAfter);
        state.SkipWithError("a pool grew after warm-up");
    }
    if (allocs != 0) state.SkipWithError("a chopping frame allocated");
}
// Measured frames: 60 trees of 11 hits, three frames apart, would last ~1980 frames.
BENCHMARK(BM_ChoppingFrame)->Arg(0)->Arg(1000)->Iterations(1800)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
