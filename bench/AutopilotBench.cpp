// The autopilot playing the town from a fresh record to the end of its
// tutorial (and the zones after it), headless at the default frame time, as
// `gatherton --autoplay --headless` runs it.
//
// AutopilotRun/SEED: one whole run per iteration, on three seeds of the game's
// random generator; game seconds per wall second (game_per_wall), the run's
// game and wall seconds, its frames' mean wall time, all of the frame included
// (the town's systems as well as the autopilot). Heap allocations are counted
// in every frame after the warm-up (the first frame, which starts the game and
// restores the record): allocs_per_frame and frames_with_allocs, and any
// allocation fails the run. With GATHERTON_ALLOC_BACKTRACE=N the first N print
// their call stacks (see AllocationCounter.h).
//
// AutopilotUpdate: the autopilot's own work in a frame, apart from the game's:
// a run is played 200 game seconds in (the player gathering and buying), then
// each measured iteration runs the autopilot's update once more on the
// frame's state. Its heap allocations per update must be 0.

#include "GameScene.h"
#include "ScratchDirectory.h"

#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotRegistration.h"
#include "testing/AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdint>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr double kCapSeconds = 14400.0; // game seconds; as the autopilot's settings cap a run
constexpr double kWarmUpSeconds = 200.0;
constexpr int kWarmUpFrames = 1; // of a whole run: the start

struct Run {
    platform::ComponentRegistry registry;
    platform::Engine engine;
    game::Autopilot* autopilot = nullptr;
    bool finished = false, stuck = false, ok = false;

    explicit Run(const bench::ScratchDirectory& data, std::uint32_t seed = 5489u)
        : engine({.seed = seed}) {
        if (!bench::LoadGameScene(registry, engine, data.path(), "town")) return;
        autopilot = &game::StartAutopilot(engine, [this](const game::AutopilotReport& r) {
            finished |= r.kind == game::AutopilotReport::Kind::Finished;
            stuck |= r.kind == game::AutopilotReport::Kind::Stuck;
        });
        ok = true;
    }
    bool Playing() const { return ok && !finished && !stuck && engine.time().time < kCapSeconds; }
};

void AutopilotRun(benchmark::State& state) {
    const auto seed = static_cast<std::uint32_t>(state.range(0));
    double game = 0.0, wall = 0.0;
    std::uint64_t frames = 0, allocations = 0, framesWithAllocations = 0;
    double firstAllocatingAt = -1.0; // game seconds
    // The benchmark's own time includes the town's load and teardown; the
    // counters time the run alone.
    for (auto _ : state) {
        bench::ScratchDirectory data("autopilot-bench");
        Run run(data, seed);
        if (!run.ok) {
            state.SkipWithError("the town does not load");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kWarmUpFrames && run.Playing(); ++i)
            run.engine.RunFrame(kFrame);
        bench::TraceAllocations(true);
        while (run.Playing()) {
            const std::uint64_t before = bench::AllocationCount();
            run.engine.RunFrame(kFrame);
            const std::uint64_t made = bench::AllocationCount() - before;
            ++frames;
            allocations += made;
            if (made > 0 && framesWithAllocations++ == 0)
                firstAllocatingAt = run.engine.time().time;
        }
        bench::TraceAllocations(false);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game += run.engine.time().time;
        if (!run.finished) {
            state.SkipWithError(run.stuck ? "the autopilot is stuck" : "the run passed its cap");
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_per_wall"] = game / wall;
    state.counters["game_s"] = game / runs;
    state.counters["wall_s"] = wall / runs;
    state.counters["frame_us"] = 1e6 * wall / static_cast<double>(frames);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["frames_with_allocs"] = static_cast<double>(framesWithAllocations) / runs;
    if (allocations > 0) {
        const std::string why = fmt::format(
            "{} allocations in {} of {} frames after the warm-up (the first at {:.1f} game s); "
            "{:.0f} game seconds per wall second",
            allocations, framesWithAllocations, frames, firstAllocatingAt, game / wall);
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(AutopilotRun)->Arg(5489)->Arg(1)->Arg(2027)->Unit(benchmark::kSecond)->Iterations(1);

void AutopilotUpdate(benchmark::State& state) {
    bench::ScratchDirectory data("autopilot-bench");
    Run run(data);
    while (run.Playing() && run.engine.time().time < kWarmUpSeconds)
        run.engine.RunFrame(kFrame);
    if (!run.Playing()) {
        state.SkipWithError("the autopilot did not play 200 game seconds");
        return;
    }
    std::uint64_t allocations = 0, updates = 0;
    int frame = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        run.autopilot->Update();
        allocations += bench::AllocationCount() - before;
        ++updates;
        // The game moves on now and then, so the updates see changing states.
        if (++frame % 16 == 0) {
            state.PauseTiming();
            run.engine.RunFrame(kFrame);
            state.ResumeTiming();
        }
    }
    if (!run.Playing()) state.SkipWithError("the run ended while measured");
    state.counters["allocs_per_update"] =
        static_cast<double>(allocations) / static_cast<double>(updates);
}
// 1000 frames of play, 16 updates each: well inside the run.
BENCHMARK(AutopilotUpdate)->Unit(benchmark::kMicrosecond)->Iterations(16000);

} // namespace

BENCHMARK_MAIN();
