// Chopping in a clearing: a player hits one resource after another (every
// third frame) while pieces fly to it, damage numbers rise, effects play and
// counters grow. Every credited piece saves the player record through the real
// installer into a preference store on disk (see ScratchDirectory), as the game
// does. After warm-up the pools must stop growing and a frame must allocate
// nothing outside its saves; what the saves allocate, ours and SQLite's, is
// reported apart. The idle resources around the one being chopped are
// multiplied to show that they cost nothing per frame.
//
// BM_ChopAndRest rests between trees, as a player walking to the next one would,
// and lets the store's log fill quickly: its checkpoints fall into quiet frames
// (no save and no attack in the last second), never into a chopping frame; those
// frames are timed apart (checkpoint_frame_*).

#include "ScratchDirectory.h"
#include "SqliteAllocations.h"
#include "Timings.h"
#include "testing/AllocationCounter.h"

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
#include "framework/PlayerDataInstaller.h"

#include "platform/camera/CameraRegistration.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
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

using Clock = bench::Timings::Clock;

platform::TemplateRef AddTemplate(platform::SceneFiles& files, const std::string& name,
                                  const std::string& object) {
    const auto r = files.templates().LoadDocuments(
        {{name, name + ".json", platform::Json::parse("{\"object\": " + object + "}")}});
    if (!r) std::abort();
    return platform::TemplateRef(files.templates().FindTemplate(name));
}

struct Clearing {
    bench::ScratchDirectory data;
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Engine> engine;
    platform::PreferenceStore* store = nullptr;
    platform::SceneFiles* files = nullptr;
    Corvane::GameConfig gameConfig;
    game::DamageableConfiguration treeKind;
    game::EffectSpawner* effects = nullptr;
    game::SpawnUIDamage* numbers = nullptr;
    game::ResourceSpawner* spawner = nullptr;
    game::ResourceController* counters = nullptr;
    platform::SceneObject* player = nullptr;
    std::vector<platform::Handle<game::ResourceDamageable>> trees;
    // Saves and the allocations made inside them, ours and SQLite's.
    std::uint64_t saves = 0, saveAllocs = 0, saveSqliteAllocs = 0;
    std::uint64_t allocsAtSave = 0, sqliteAllocsAtSave = 0;

    // `checkpointLogBytes` 0: the store's default.
    explicit Clearing(int treeCount, std::int64_t checkpointLogBytes = 0) {
        platform::RegisterUiComponents(registry);
        platform::RegisterCameraComponents(registry);
        game::RegisterPoolingComponents(registry);
        game::RegisterResourcesComponents(registry);
        engine = std::make_unique<platform::Engine>();
        engine->log().SetQuiet(true);
        engine->AddService<platform::CameraService>();
        engine->AddService<platform::TweenService>(*engine);
        platform::PreferenceStoreSettings storeSettings{data.path()};
        if (checkpointLogBytes > 0) storeSettings.checkpointLogBytes = checkpointLogBytes;
        store = &engine->AddService<platform::PreferenceStore>(engine->log(), storeSettings);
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
        root.AddComponent<Corvane::PlayerDataInstaller>();
        // Around the installer's own handler, which subscribes when the start-up runs.
        bootstrap.SaveEvent.Subscribe([this] {
            allocsAtSave = bench::AllocationCount();
            sqliteAllocsAtSave = bench::SqliteAllocationCount();
        });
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
        bootstrap.SaveEvent.Subscribe([this] {
            ++saves;
            saveAllocs += bench::AllocationCount() - allocsAtSave;
            saveSqliteAllocs += bench::SqliteAllocationCount() - sqliteAllocsAtSave;
        });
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
    // tree, hits it for 10. With `restFrames`, once a tree is down the player
    // rests that many frames before the next one.
    enum class FrameKind { Chopping, Resting, OutOfTrees };
    std::size_t next = 0;
    int frame = 0;
    int restFrames = 0;
    int resting = 0;
    FrameKind Step() {
        if (resting > 0) {
            --resting;
            engine->RunFrame(kFrame);
            return FrameKind::Resting;
        }
        if (frame++ % kFramesPerHit == 0) {
            const std::size_t before = next;
            while (next < trees.size() && !trees[next])
                ++next;
            if (next == trees.size()) return FrameKind::OutOfTrees;
            if (next != before && restFrames > 0) {
                resting = restFrames - 1;
                frame = 0;
                engine->RunFrame(kFrame);
                return FrameKind::Resting;
            }
            game::ResourceDamageable& tree = *trees[next];
            player->transform().SetPosition(tree.transform().position() + Vec3(1.f, 0.f, 0.f));
            tree.TakeDamage(10.f, player->transform());
        }
        // The player's attack state does this every frame of an attack; the
        // clearing strikes without a character, so it says so itself.
        store->HoldCheckpoints();
        engine->RunFrame(kFrame);
        return FrameKind::Chopping;
    }

    void WarmUp(int warmTrees) {
        // Chop the first trees; pools, tween records and lists reach their size.
        while (next < static_cast<std::size_t>(warmTrees))
            Step();
        for (int i = 0; i < 60; ++i)
            Step();
    }

    std::size_t PoolInstances() const {
        std::size_t n =
            spawner->PoolOf(ResourceType::Wood)->createdCount() + numbers->pool()->createdCount();
        if (auto* p = effects->PoolOf(game::EffectType::woodenResourseHit)) n += p->createdCount();
        return n;
    }
};

// Counts over the measured frames, reported the same way by both benchmarks.
struct Measured {
    explicit Measured(Clearing& c, std::size_t frames)
        : clearing(c), times(frames), restTimes(frames), checkpointTimes(frames),
          poolsBefore(c.PoolInstances()),
          woodBefore(c.counters->GetResourceValue(ResourceType::Wood)),
          allocsBefore(bench::AllocationCount()), sqliteBefore(bench::SqliteAllocationCount()),
          savesBefore(c.saves), saveAllocsBefore(c.saveAllocs),
          saveSqliteBefore(c.saveSqliteAllocs), checkpointsBefore(c.store->checkpointCount()) {}

    // One frame, timed; false when the trees ran out. A frame that checkpointed
    // is timed apart from the chopping and resting frames.
    bool Frame(benchmark::State& state) {
        const std::uint64_t checkpoints = clearing.store->checkpointCount();
        const std::uint64_t saves = clearing.saves;
        const auto t0 = Clock::now();
        const Clearing::FrameKind kind = clearing.Step();
        const auto t1 = Clock::now();
        if (kind == Clearing::FrameKind::OutOfTrees) {
            state.SkipWithError("ran out of trees");
            return false;
        }
        if (clearing.store->checkpointCount() != checkpoints) {
            checkpointTimes.Add(t1 - t0);
            savingCheckpoints += clearing.saves != saves ? 1 : 0;
            choppingCheckpoints += kind == Clearing::FrameKind::Chopping ? 1 : 0;
        } else {
            (kind == Clearing::FrameKind::Chopping ? times : restTimes).Add(t1 - t0);
        }
        ++frames;
        return true;
    }

    void Report(benchmark::State& state) {
        const auto n = static_cast<double>(frames);
        const std::uint64_t allocs = bench::AllocationCount() - allocsBefore;
        const std::uint64_t saves = clearing.saves - savesBefore;
        const std::uint64_t inSaves = clearing.saveAllocs - saveAllocsBefore;
        const std::uint64_t sqliteInSaves = clearing.saveSqliteAllocs - saveSqliteBefore;
        const std::size_t poolsAfter = clearing.PoolInstances();
        const auto perSave = [saves](std::uint64_t count) {
            return saves ? static_cast<double>(count) / static_cast<double>(saves) : 0.0;
        };
        times.Report(state, "chop_");
        if (restTimes.size() > 0) restTimes.Report(state, "rest_");
        if (checkpointTimes.size() > 0) checkpointTimes.Report(state, "checkpoint_frame_");
        state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
        state.counters["allocs_outside_saves"] = static_cast<double>(allocs - inSaves);
        state.counters["saves_per_frame"] = static_cast<double>(saves) / n;
        state.counters["our_allocs_per_save"] = perSave(inSaves);
        state.counters["sqlite_allocs_per_save"] = perSave(sqliteInSaves);
        state.counters["sqlite_allocs_per_frame"] =
            static_cast<double>(bench::SqliteAllocationCount() - sqliteBefore) / n;
        state.counters["checkpoints"] =
            static_cast<double>(clearing.store->checkpointCount() - checkpointsBefore);
        state.counters["checkpoints_while_chopping"] = choppingCheckpoints;
        state.counters["pool_instances"] = static_cast<double>(poolsAfter);
        state.counters["pool_growth"] = static_cast<double>(poolsAfter - poolsBefore);
        state.counters["trees_broken"] = static_cast<double>(clearing.next);
        state.counters["wood_gained"] = static_cast<double>(
            clearing.counters->GetResourceValue(ResourceType::Wood) - woodBefore);
        if (poolsAfter != poolsBefore) {
            std::fprintf(stderr, "pool instances %zu -> %zu\n", poolsBefore, poolsAfter);
            state.SkipWithError("a pool grew after warm-up");
        }
        // The save chain's own allocations are counted above, apart from the frame's.
        if (allocs != inSaves) state.SkipWithError("a chopping frame allocated outside its saves");
        if (savingCheckpoints != 0) state.SkipWithError("a frame that saved checkpointed");
        if (choppingCheckpoints != 0) state.SkipWithError("a chopping frame checkpointed");
    }

    Clearing& clearing;
    bench::Timings times, restTimes, checkpointTimes;
    std::size_t poolsBefore;
    std::int32_t woodBefore;
    std::uint64_t allocsBefore, sqliteBefore, savesBefore, saveAllocsBefore, saveSqliteBefore,
        checkpointsBefore;
    std::int64_t frames = 0;
    int savingCheckpoints = 0, choppingCheckpoints = 0;
};

void BM_ChoppingFrame(benchmark::State& state) {
    const int measuredTrees = 60;
    const int warmTrees = 40;
    const int idleTrees = static_cast<int>(state.range(0));
    Clearing clearing(warmTrees + measuredTrees + idleTrees);
    clearing.WarmUp(warmTrees);
    Measured measured(clearing, static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state)
        if (!measured.Frame(state)) break;
    measured.Report(state);
}
// Measured frames: 60 trees of 11 hits, three frames apart, would last ~1980 frames.
BENCHMARK(BM_ChoppingFrame)->Arg(0)->Arg(1000)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void BM_ChopAndRest(benchmark::State& state) {
    const int measuredTrees = 30;
    const int warmTrees = 40;
    // A log of 32 pages (about 32 saves), so that several checkpoints fall in the run.
    Clearing clearing(warmTrees + measuredTrees, 32 * 4096);
    clearing.restFrames = static_cast<int>(state.range(0));
    clearing.WarmUp(warmTrees);
    Measured measured(clearing, static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state)
        if (!measured.Frame(state)) break;
    measured.Report(state);
}
// 90 frames (1.5 s) of rest after each tree; 25 trees of ~33 chopping frames each.
BENCHMARK(BM_ChopAndRest)->Arg(90)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace

// main: SqliteBenchMain.cpp (counts SQLite's allocations from the start).
