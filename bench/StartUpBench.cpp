// Start-up to the first frame, as `gatherton --headless --scene NAME` runs it:
// the components registered and checked, the engine and every service a game
// run adds (the preference store opened, the sound effects made or read from
// their cache), the asset and template libraries read, the scene loaded and
// woken, and its first frame run. A player's start: the data directory is kept
// from one iteration to the next (the first iteration is a first start and is
// not measured).
//
// Reports the median and the worst start in milliseconds and the median of
// each step; fails when the median is above the goal (town 50 ms, an empty
// scene 10 ms). The phases: registry_ms, services_ms, libraries_ms, load_ms,
// first_frame_ms.

#include "ScratchDirectory.h"
#include "Timings.h"

#include "app/GameOptions.h"
#include "app/Registration.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/Haptics.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStarts = 15;

struct Phases {
    bench::Timings registry{kStarts}, services{kStarts}, libraries{kStarts}, load{kStarts},
        firstFrame{kStarts}, whole{kStarts};
};

// One start; false when something did not load.
bool StartOnce(const std::filesystem::path& data, const char* scene, Phases* phases) {
    const auto t0 = Clock::now();
    platform::ComponentRegistry registry;
    app::RegisterComponents(registry);
    if (!registry.CheckComplete().empty()) return false;
    const auto t1 = Clock::now();
    platform::Engine engine;
    engine.log().SetQuiet(true);
    app::AddEngineServices(engine, data);
    auto& files = engine.AddService<platform::SceneFiles>(registry, GATHERTON_ASSETS_DIR);
    engine.AddService<platform::AudioService>(engine.log(),
                                              platform::AudioSettings{.openDevice = false}, data);
    engine.AddService<platform::Haptics>(platform::MakeGamepadRumble());
    const auto t2 = Clock::now();
    if (!files.LoadLibraries()) return false;
    files.Install(engine);
    const auto t3 = Clock::now();
    std::string error;
    if (!engine.LoadSceneNow(files.Resolve(engine, scene, error))) return false;
    const auto t4 = Clock::now();
    engine.RunFrame(1.f / 60.f);
    const auto t5 = Clock::now();
    if (phases) {
        phases->registry.Add(t1 - t0);
        phases->services.Add(t2 - t1);
        phases->libraries.Add(t3 - t2);
        phases->load.Add(t4 - t3);
        phases->firstFrame.Add(t5 - t4);
        phases->whole.Add(t5 - t0);
    }
    return true;
}

void BM_StartUp(benchmark::State& state, const char* scene, double goalMs) {
    bench::ScratchDirectory dir("start-up-bench");
    const auto data = dir.path() / "data";
    if (!StartOnce(data, scene, nullptr)) { // the first start: the data directory is made
        state.SkipWithError("the scene did not load");
        return;
    }
    Phases phases;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!StartOnce(data, scene, &phases)) {
            state.SkipWithError("the scene did not load");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const auto ms = [](const bench::Timings& t) { return t.Percentile(0.5) / 1000.0; };
    state.counters["start_ms"] = ms(phases.whole);
    state.counters["worst_ms"] = phases.whole.Worst() / 1000.0;
    state.counters["registry_ms"] = ms(phases.registry);
    state.counters["services_ms"] = ms(phases.services);
    state.counters["libraries_ms"] = ms(phases.libraries);
    state.counters["load_ms"] = ms(phases.load);
    state.counters["first_frame_ms"] = ms(phases.firstFrame);
    if (ms(phases.whole) > goalMs) {
        const std::string why = fmt::format(
            "start-up of {} takes {:.1f} ms (median), goal {} ms: registry {:.1f}, services "
            "{:.1f}, libraries {:.1f}, load {:.1f}, first frame {:.1f}",
            scene, ms(phases.whole), goalMs, ms(phases.registry), ms(phases.services),
            ms(phases.libraries), ms(phases.load), ms(phases.firstFrame));
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK_CAPTURE(BM_StartUp, town, "town", 50.0)
    ->UseManualTime()
    ->Iterations(kStarts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, empty, "empty", 10.0)
    ->UseManualTime()
    ->Iterations(kStarts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, sandbox, "sandbox", 50.0)
    ->UseManualTime()
    ->Iterations(kStarts)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
