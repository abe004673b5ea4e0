// The worst frame of a whole autoplay run, as `gatherton --autoplay --headless`
// plays it: the town from a fresh data directory to the end of the tutorial,
// every service a game run adds (the preference store, silent sound, haptics),
// every frame timed. The first frame (the start: the record restored, the
// routines begun) is left out; every other frame counts, those that save the
// record, buy a building (objects made) or checkpoint the store's log among them.
//
// Five runs; the figure is the median over them of each run's worst frame
// (worst_us), which must be 1 ms or less. Also, as medians over the runs: the
// worst frame that saved, that made objects, that picked up or made a
// checkpoint, and of the others; the median frame; and the frames of each
// kind in a run. allocs_per_frame counts the heap allocations of every frame
// after the first, reported, not checked here (autopilot_bench checks them).

#include "ScratchDirectory.h"
#include "testing/AllocationCounter.h"

#include "app/GameOptions.h"
#include "app/Registration.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotRegistration.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/Haptics.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
constexpr double kCapSeconds = 14400.0; // game seconds, as the autopilot's settings cap a run
constexpr int kRuns = 5;
constexpr double kGoalUs = 1000.0;

// What one run's frames cost, by kind; microseconds.
struct RunFigures {
    double worst = 0, worstSave = 0, worstMade = 0, worstCheckpoint = 0, worstOther = 0;
    double median = 0;
    std::uint64_t frames = 0, saves = 0, made = 0, checkpoints = 0, allocations = 0;
    bool finished = false;
};

bool PlayOnce(const std::filesystem::path& data, RunFigures& out) {
    platform::ComponentRegistry registry;
    app::RegisterComponents(registry);
    platform::Engine engine;
    engine.log().SetQuiet(true);
    app::AddEngineServices(engine, data);
    auto& files = engine.AddService<platform::SceneFiles>(registry, GATHERTON_ASSETS_DIR);
    engine.AddService<platform::AudioService>(engine.log(),
                                              platform::AudioSettings{.openDevice = false}, data);
    engine.AddService<platform::Haptics>(platform::MakeGamepadRumble());
    if (!files.LoadLibraries()) return false;
    files.Install(engine);
    std::string error;
    if (!engine.LoadSceneNow(files.Resolve(engine, "town", error))) return false;
    bool finished = false, stuck = false;
    game::StartAutopilot(engine, [&](const game::AutopilotReport& r) {
        finished |= r.kind == game::AutopilotReport::Kind::Finished;
        stuck |= r.kind == game::AutopilotReport::Kind::Stuck;
    });
    const platform::PreferenceStore& store = *engine.GetService<platform::PreferenceStore>();

    engine.RunFrame(kFrame); // the first frame: not counted
    std::vector<double> all;
    all.reserve(1 << 20);
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    while (!finished && !stuck && engine.time().time < kCapSeconds) {
        const std::int64_t logBefore = store.logBytes();
        const std::uint64_t checkpointsBefore = store.checkpointCount();
        const std::size_t objectsBefore = engine.scene().objectCount();
        const auto t0 = Clock::now();
        engine.RunFrame(kFrame);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        all.push_back(us);
        out.worst = std::max(out.worst, us);
        if (store.checkpointCount() != checkpointsBefore) {
            ++out.checkpoints;
            out.worstCheckpoint = std::max(out.worstCheckpoint, us);
        } else if (store.logBytes() > logBefore) {
            ++out.saves;
            out.worstSave = std::max(out.worstSave, us);
        } else if (engine.scene().objectCount() > objectsBefore) {
            ++out.made;
            out.worstMade = std::max(out.worstMade, us);
        } else {
            out.worstOther = std::max(out.worstOther, us);
        }
    }
    out.allocations = bench::AllocationCount() - allocationsBefore;
    out.frames = all.size();
    out.finished = finished;
    if (!all.empty()) {
        std::nth_element(all.begin(), all.begin() + static_cast<long>(all.size() / 2), all.end());
        out.median = all[all.size() / 2];
    }
    return true;
}

double MedianOf(std::vector<RunFigures>& runs, double RunFigures::*field) {
    std::vector<double> values;
    for (const RunFigures& r : runs)
        values.push_back(r.*field);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_WorstFrameOfAnAutoplayRun(benchmark::State& state) {
    std::vector<RunFigures> runs;
    for (auto _ : state) {
        bench::ScratchDirectory dir("worst-frame-bench");
        RunFigures figures;
        if (!PlayOnce(dir.path() / "data", figures)) {
            state.SkipWithError("the town did not load");
            return;
        }
        if (!figures.finished) {
            state.SkipWithError("the autopilot did not finish the tutorial");
            return;
        }
        runs.push_back(figures);
    }
    state.counters["worst_us"] = MedianOf(runs, &RunFigures::worst);
    state.counters["worst_save_us"] = MedianOf(runs, &RunFigures::worstSave);
    state.counters["worst_made_us"] = MedianOf(runs, &RunFigures::worstMade);
    state.counters["worst_checkpoint_us"] = MedianOf(runs, &RunFigures::worstCheckpoint);
    state.counters["worst_other_us"] = MedianOf(runs, &RunFigures::worstOther);
    state.counters["median_us"] = MedianOf(runs, &RunFigures::median);
    const auto perRun = [&](std::uint64_t RunFigures::*field) {
        double sum = 0;
        for (const RunFigures& r : runs)
            sum += static_cast<double>(r.*field);
        return sum / static_cast<double>(runs.size());
    };
    state.counters["frames"] = perRun(&RunFigures::frames);
    state.counters["save_frames"] = perRun(&RunFigures::saves);
    state.counters["made_frames"] = perRun(&RunFigures::made);
    state.counters["checkpoint_frames"] = perRun(&RunFigures::checkpoints);
    state.counters["allocs_per_frame"] =
        perRun(&RunFigures::allocations) / perRun(&RunFigures::frames);
    std::string runsText;
    for (const RunFigures& r : runs)
        runsText += fmt::format(" {:.0f}", r.worst);
    if (state.counters["worst_us"] > kGoalUs) {
        const std::string why = fmt::format(
            "the worst frame of a run is {:.0f} us (median of{} us), goal {:.0f} us; worst save "
            "{:.0f}, objects made {:.0f}, checkpoint {:.0f}, other {:.0f}",
            state.counters["worst_us"].value, runsText, kGoalUs,
            state.counters["worst_save_us"].value, state.counters["worst_made_us"].value,
            state.counters["worst_checkpoint_us"].value, state.counters["worst_other_us"].value);
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(BM_WorstFrameOfAnAutoplayRun)->Iterations(kRuns)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
