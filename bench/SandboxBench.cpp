// The sandbox scene as the program runs it, headless at a fixed frame time:
// time per frame (mean, p50, p99) and heap allocations per frame once the pools
// are warm, with the player standing idle and with the player chopping. The
// argument multiplies the scene's resources (copies of the resource groups side
// by side), to see the cost grow with the objects: idle objects should cost
// next to nothing.
//
// Idle: the player stands where the scene puts it, nothing in reach, after ten
// seconds of settling.
// Chopping: walk to the nearest tree, chop it down and let its pieces land;
// then walk to the next tree. The measured frames are the swings at it. Frames
// in which the player record was saved (a piece was credited) are counted, and
// the frames without a save are reported on their own as well.

#include "FrameSamples.h"
#include "GameScene.h"

#include "framework/Bootstrap.h"

#include "game/character/CharacterAttackListener.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectPath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kTileSpacing = 70.f; // metres between copies of the resources

// The sandbox file with its resource groups copied `copies` times; the first copy
// stays where it was, so the player's walk is the same.
std::filesystem::path WriteScene(int copies, const std::filesystem::path& dir) {
    std::ifstream in(std::filesystem::path(GATHERTON_ASSETS_DIR) / "scenes" / "sandbox.json");
    platform::Json scene = platform::Json::parse(in);
    for (auto& root : scene["objects"]) {
        if (root["name"] != "Resources") continue;
        platform::Json tiles = platform::Json::array();
        for (int k = 0; k < copies; ++k) {
            platform::Json tile = {
                {"name", "Tile" + std::to_string(k)},
                {"position", {kTileSpacing * (k % 4), 0, kTileSpacing * (k / 4)}},
                {"children", root["children"]}};
            tiles.push_back(std::move(tile));
        }
        root["children"] = std::move(tiles);
    }
    const auto file = dir / ("sandbox-x" + std::to_string(copies) + ".json");
    std::ofstream(file) << scene.dump();
    return file;
}

struct Sandbox {
    platform::ComponentRegistry registry;
    platform::Engine engine;
    platform::Input* input = nullptr;
    game::CharacterAttackListener* reach = nullptr;
    platform::SceneObject* player = nullptr;
    std::uint64_t savesSeen = 0; // saves of the player record, once WatchSaves ran
    platform::SubscriptionId saveSubscription;
    bool ok = false;

    Sandbox(const std::filesystem::path& data, const std::filesystem::path& sceneFile) {
        if (!bench::LoadGameScene(registry, engine, data, sceneFile.string())) return;
        input = engine.GetService<platform::Input>();
        player = platform::FindObjectByPath(engine.scene(), "Player");
        platform::SceneObject* r = platform::FindObjectByPath(engine.scene(), "Player/Reach");
        reach = r ? r->GetComponent<game::CharacterAttackListener>() : nullptr;
        ok = player && reach;
    }
    ~Sandbox() {
        if (Corvane::Bootstrap* b = Corvane::Bootstrap::Instance(engine))
            b->SaveEvent.Unsubscribe(saveSubscription);
    }

    // Counts the saves of the player record from here on (savesSeen).
    bool WatchSaves() {
        Corvane::Bootstrap* b = Corvane::Bootstrap::Instance(engine);
        if (!b) return false;
        saveSubscription = b->SaveEvent.Subscribe([this] { ++savesSeen; });
        return true;
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.RunFrame(kFrame);
    }

    // Runs the benchmark's frames one by one into `samples`, marking the frames
    // that saved the player record.
    void MeasureFrames(benchmark::State& state, bench::FrameSamples& samples) {
        for (auto _ : state) {
            const std::uint64_t saves = savesSeen;
            samples.Measure([this] { engine.RunFrame(kFrame); });
            if (savesSeen != saves) samples.MarkLast();
        }
    }

    // The standing tree of the first copy nearest to the player.
    platform::SceneObject* NearestTree() {
        platform::SceneObject* group =
            platform::FindObjectByPath(engine.scene(), "Resources/Tile0/Trees");
        platform::SceneObject* best = nullptr;
        float bestDistance = 0.f;
        for (std::size_t i = 0; group && i < group->transform().childCount(); ++i) {
            platform::SceneObject& tree = group->transform().GetChild(i).object();
            const float d =
                glm::length(tree.transform().position() - player->transform().position());
            if (!best || d < bestDistance) {
                best = &tree;
                bestDistance = d;
            }
        }
        return best;
    }

    platform::SceneObject* Tree(const char* path) {
        return platform::FindObjectByPath(engine.scene(), path);
    }

    // Steers towards `target` until something is in reach; false after `seconds`.
    bool WalkTo(platform::SceneObject& target, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            const platform::Vec3 d = target.transform().position() - player->transform().position();
            input->SetJoystick(glm::normalize(platform::Vec2(d.x, d.z)));
            engine.RunFrame(kFrame);
            if (reach->AmountAttackTargets() > 0) {
                input->ReleaseJoystick();
                return true;
            }
        }
        return false;
    }

    // Runs frames until the path names nothing, then `after` more; false after `seconds`.
    bool ChopDown(const char* path, float seconds, int after) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (!Tree(path)) {
                RunFrames(after);
                return true;
            }
            engine.RunFrame(kFrame);
        }
        return false;
    }
};

// A fresh directory for one benchmark's scene file and player record.
std::filesystem::path BenchDirectory(const char* kind, int copies) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("gatherton-sandbox-bench-" + std::string(kind) + std::to_string(copies));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Loads the sandbox with `copies` of its resources (the benchmark's argument),
// runs `warmUp` (it returns why it failed, or nullptr), then measures the
// benchmark's frames.
template <class WarmUp>
void MeasureSandbox(benchmark::State& state, const char* kind, WarmUp&& warmUp) {
    const int copies = static_cast<int>(state.range(0));
    const auto dir = BenchDirectory(kind, copies);
    {
        Sandbox s(dir / "data", WriteScene(copies, dir));
        if (!s.ok || !s.WatchSaves()) {
            state.SkipWithError("the sandbox did not load");
            return;
        }
        if (const char* failure = warmUp(s)) {
            state.SkipWithError(failure);
            return;
        }
        bench::FrameSamples samples(static_cast<std::size_t>(state.max_iterations));
        s.MeasureFrames(state, samples);
        samples.Report(state, "saves");
        state.counters["objects"] = static_cast<double>(s.engine.scene().objectCount());
        state.counters["in_reach"] = s.reach->AmountAttackTargets() > 0 ? 1 : 0;
    }
    std::filesystem::remove_all(dir);
}

void BM_SandboxIdle(benchmark::State& state) {
    MeasureSandbox(state, "idle", [](Sandbox& s) -> const char* {
        s.RunFrames(600);
        return s.reach->AmountAttackTargets() > 0 ? "something is in reach where the player stands"
                                                  : nullptr;
    });
}
// 3000 frames: fifty seconds of standing still.
BENCHMARK(BM_SandboxIdle)->Arg(1)->Arg(10)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_SandboxChopping(benchmark::State& state) {
    MeasureSandbox(state, "chopping", [](Sandbox& s) -> const char* {
        s.engine.RunFrame(kFrame);
        platform::SceneObject* first = s.Tree("Resources/Tile0/Trees/Tree01");
        const bool warm = first && s.WalkTo(*first, 10.f) &&
                          s.ChopDown("Resources/Tile0/Trees/Tree01", 30.f, 120);
        platform::SceneObject* second = warm ? s.NearestTree() : nullptr;
        if (!second || !s.WalkTo(*second, 20.f))
            return "the warm-up walk and chop did not go as planned";
        return nullptr;
    });
}
// 300 frames: five seconds of swings at the second tree (it takes longer to fall).
BENCHMARK(BM_SandboxChopping)->Arg(1)->Arg(10)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
